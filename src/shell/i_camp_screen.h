// What the camp's main screen (MainLoopManager) asks of the higher folders it cannot include:
// the camp dog that starts wandering when the camp shows (the runner's CampBehaviour), and the
// menu that its menu button opens (the menus' MenuManager). Content sets them as interface
// handles with the id of the implementing component.
#pragma once

namespace zg::engine {
class Button;
}

namespace zg {

class ICampDog {
 public:
  virtual ~ICampDog() = default;
  virtual void StartMovement() = 0;
};

class IMenuOpener {
 public:
  virtual ~IMenuOpener() = default;
  // Makes `button` open the main menu.
  virtual void SetShowMenuButton(engine::Button* button) = 0;
};

}  // namespace zg

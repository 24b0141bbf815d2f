// IPauseMenu: what a level needs of the pause menu. The menus sit above the level in the
// game's layout, so the level holds its pause menu through this interface (the menu manager
// implements it) and never includes the menus.
#pragma once

#include <functional>

namespace zg {

class IPauseMenu {
 public:
  using Action = std::function<void()>;
  virtual ~IPauseMenu() = default;

  // Slides the pause menu in.
  virtual void ShowPauseMenu() = 0;
  // Resumes as the menu's resume button does (time scale 1 at once, then the slide-out); false
  // when the pause menu is not shown or already sliding out.
  virtual bool ResumeFromPauseMenu() = 0;
  // The action run after the pause menu has slid out (the level's resume).
  virtual void setFadeOutCallback(Action callback) = 0;
};

}  // namespace zg

// The development scene DevMenus: one button opens the main menu the way a home's menu button
// does (MenuManager::SetShowMenuButton), another pauses the game and opens the pause menu the way
// a level does, and a status line shows the stored settings and the time scale. Its reports go
// to the log with the prefix "[DevMenus]".
#pragma once

#include <string>

#include "menus/menu_manager.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_widgets.h"

namespace zg::_10_Modules::Menu {

class MenuDevPanel : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<MenuManager> _menuManager;
  engine::Ref<engine::Button> _mainMenuButton;
  engine::Ref<engine::Button> _pauseMenuButton;
  engine::Ref<engine::Text> status;

  // Pauses (time scale 0) and opens the pause menu; its slide-out resumes (time scale 1 again).
  void OpenPause();

  void Awake() override;
  void Update() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("_menuManager", &MenuDevPanel::_menuManager);
    f.Field("_mainMenuButton", &MenuDevPanel::_mainMenuButton);
    f.Field("_pauseMenuButton", &MenuDevPanel::_pauseMenuButton);
    f.Field("status", &MenuDevPanel::status);
    f.Method("OpenPause", &MenuDevPanel::OpenPause);
  }

 private:
  std::string StatusLine() const;
};

}  // namespace zg::_10_Modules::Menu

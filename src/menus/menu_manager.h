// The entry point of the menus for the home, the camp and the levels. It sits beside a
// MenuActions object (usually an instance of the template "Menus") and switches it off at
// creation; it switches it on to show a menu and off again once the menu has slid out.
//
//   menuManager->SetShowMenuButton(menuButton);        // the home's or camp's menu button
//   menuManager->setFadeOutCallback([this] { Resume(); });
//   menuManager->ShowPauseMenu();                      // the level pauses, then shows it
#pragma once

#include <functional>

#include "level/i_pause_menu.h"
#include "menus/menu_actions.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/interface/ui_widgets.h"
#include "shell/i_camp_screen.h"

namespace zg::_10_Modules::Menu {

class MenuManager : public engine::Component, public IPauseMenu, public IMenuOpener {
 public:
  using Action = std::function<void()>;

  // Set in the scene.
  engine::Ref<MenuActions> _menuActions;

  // Tapping the button plays "buttonNav" (also in pause), disables it and opens the main menu;
  // the button is enabled again once the menu has slid out.
  void SetShowMenuButton(engine::Button* button) override;
  void ShowMainMenu(engine::Button* button);
  void ShowPauseMenu() override;
  bool ResumeFromPauseMenu() override;
  void HideMainMenu();
  // The action run after the pause menu has slid out (the level's resume).
  void setFadeOutCallback(Action callback) override { _callback = std::move(callback); }

  void Awake() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("_menuActions", &MenuManager::_menuActions);
    f.Method("ShowPauseMenu", &MenuManager::ShowPauseMenu);
    f.Method("HideMainMenu", &MenuManager::HideMainMenu);
  }

 private:
  // False (after logging it) when _menuActions is not set.
  bool HasMenus() const;

  Action _callback;
};

}  // namespace zg::_10_Modules::Menu

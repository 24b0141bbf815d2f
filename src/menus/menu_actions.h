// Shows and hides the two menu panels. Showing plays "Whoosh", switches the panel on, gives it
// the action to run once it has slid out and sets its animation parameter "FadeIn" to true;
// hiding plays "Whoosh" and sets "FadeIn" to false. The panels' close buttons play "buttonNav"
// (also while the game is paused) and hide their panel.
//
// The panels' controllers are found on the panel objects (the component implementing
// IMenuController); the animators default to the controllers' own. A close button that is not
// set is the button of the panel's ButtonMenu whose id is "close", so a panel made from its own
// template brings its close button along.
#pragma once

#include <functional>

#include "menus/i_menu_controller.h"
#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/interface/ui_widgets.h"

namespace zg::_10_Modules::Menu {

class MenuActions : public engine::Component {
 public:
  using Action = std::function<void()>;

  // Set in the template.
  engine::Ref<engine::GameObject> _panelMainMenu;
  engine::Ref<engine::Button> _closeMainMenu;
  engine::Ref<engine::GameObject> _panelPauseMenu;
  engine::Ref<engine::Button> _closePauseMenu;
  engine::Ref<engine::Animator> _mainAnimator;
  engine::Ref<engine::Animator> _pauseAnimator;

  void ShowMainMenu(Action fadeoutCallback);
  void HideMainMenu();
  void ShowPauseMenu(Action fadeoutCallback);
  void HidePauseMenu();

  // The panels' controllers (null when a panel has none).
  IMenuController* mainController();
  IMenuController* pauseController();

  // The id of a panel's own close button.
  static constexpr const char* kCloseId = "close";

  void Awake() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("_panelMainMenu", &MenuActions::_panelMainMenu);
    f.Field("_closeMainMenu", &MenuActions::_closeMainMenu);
    f.Field("_panelPauseMenu", &MenuActions::_panelPauseMenu);
    f.Field("_closePauseMenu", &MenuActions::_closePauseMenu);
    f.Field("_mainAnimator", &MenuActions::_mainAnimator);
    f.Field("_pauseAnimator", &MenuActions::_pauseAnimator);
    f.Method("HideMainMenu", &MenuActions::HideMainMenu);
    f.Method("HidePauseMenu", &MenuActions::HidePauseMenu);
  }

 private:
  // The controller on panel and the component that carries it (which keeps the pointer valid).
  struct ControllerSlot {
    IMenuController* controller = nullptr;
    engine::Ref<engine::Component> owner;
    bool searched = false;
  };
  static IMenuController* Find(const engine::Ref<engine::GameObject>& panel, ControllerSlot& slot);
  void Show(const engine::Ref<engine::GameObject>& panel, IMenuController* controller,
            engine::Ref<engine::Animator>& animator, Action fadeoutCallback);
  static void Hide(IMenuController* controller, engine::Ref<engine::Animator>& animator);
  static engine::Button* FindCloseButton(const engine::Ref<engine::GameObject>& panel);

  ControllerSlot pauseMenuController;
  ControllerSlot mainMenuController;
  Action _fadeoutCallback;
};

}  // namespace zg::_10_Modules::Menu

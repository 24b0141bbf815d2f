// ActionMenuManager: a small HUD menu held open by the virtual button "Action". While the button
// is held the menu's animation parameter "showAction" is true; letting go hides it. Choosing an
// entry (ActionSelected) logs it, copies its text into actionParentText and hides the menu.
// Without an animation controller nothing happens on the frames.
#pragma once

#include <string>

#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/interface/ui_graphics.h"

namespace zg::_02_Scripts::Player {

class ActionMenuManager : public engine::Component {
 public:
  static inline const int ShowAction = engine::Animator::StringToHash("showAction");

  engine::Ref<engine::Animator> menuAnimator;  // scene: bool parameter "showAction"
  engine::Ref<engine::Text> actionParentText;  // scene: shows the chosen entry

  void Update() override;

  // An entry of the menu was chosen: its label.
  void ActionSelected(engine::Text* actionName);
  // The same with the entry's text, for entries bound in scene files.
  void ActionSelected(const std::string& actionText);

  template <class F>
  static void Reflect(F& f) {
    f.Field("menuAnimator", &ActionMenuManager::menuAnimator);
    f.Field("actionParentText", &ActionMenuManager::actionParentText);
    f.Method("ActionSelected", static_cast<void (ActionMenuManager::*)(const std::string&)>(
                                   &ActionMenuManager::ActionSelected));
  }

 private:
  bool show = false;  // the menu was last asked to show
};

}  // namespace zg::_02_Scripts::Player

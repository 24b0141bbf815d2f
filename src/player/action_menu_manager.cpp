#include "player/action_menu_manager.h"

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/input.h"

namespace zg::_02_Scripts::Player {

void ActionMenuManager::Update() {
  engine::Animator* animator = menuAnimator.get();
  if (animator == nullptr) return;
  if (engine::Input::GetButton("Action")) {
    show = true;
    animator->SetBool(ShowAction, true);
  }
  if (engine::Input::GetButtonUp("Action")) {
    show = false;
    animator->SetBool(ShowAction, false);
  }
}

void ActionMenuManager::ActionSelected(engine::Text* actionName) {
  if (actionName == nullptr) return;
  ActionSelected(actionName->text);
}

void ActionMenuManager::ActionSelected(const std::string& actionText) {
  engine::Log::Debug(actionText);
  if (actionParentText) actionParentText->text = actionText;
  show = false;
  if (menuAnimator) menuAnimator->SetBool(ShowAction, false);
}

ZG_REGISTER_COMPONENT(ActionMenuManager);

}  // namespace zg::_02_Scripts::Player

#include "level/gui/coin_animation_controller.h"

#include "platform/core/component_registry.h"

namespace zg {

void CoinAnimationController::ShowNumberEvent() {
  if (_updateAction) _updateAction();
}

void CoinAnimationController::ChangeStateEvent() {
  // A copy: the action may store a new one while it runs.
  if (Action action = _changeStateAction) action();
}

ZG_REGISTER_COMPONENT(CoinAnimationController);

}  // namespace zg

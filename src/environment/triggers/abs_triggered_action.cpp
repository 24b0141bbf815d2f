#include "environment/triggers/abs_triggered_action.h"

#include "platform/core/engine.h"

namespace zg::_02_Scripts::Environment::TriggeredAction {

void AbsTriggeredAction::FixedUpdate() {
  if (!execute) return;
  _timeCounter += engine::Time::deltaTime();
  if (_timeCounter >= timeToWait) {
    execute = false;
    _timeCounter = 0.0f;
    ExecuteAction();
  }
}

}  // namespace zg::_02_Scripts::Environment::TriggeredAction

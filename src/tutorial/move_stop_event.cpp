#include "tutorial/move_stop_event.h"

#include "platform/core/component_registry.h"

namespace zg {

void MoveStopEvent::Execute() {
  if (!_tutorialController) return;
  if (NegativeSide()) {
    _tutorialController->FinishMove();
  } else {
    _tutorialController->InitMove();
  }
}

ZG_REGISTER_COMPONENT(MoveStopEvent);

}  // namespace zg

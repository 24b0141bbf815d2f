#include "tutorial/jump_start_event.h"

#include "platform/core/component_registry.h"

namespace zg {

void JumpStartEvent::Execute() {
  if (!_tutorialController || NegativeSide()) return;
  TutorialController& tc = *_tutorialController;
  if (_isStop) {
    _isHigh ? tc.StopJumpHigh() : tc.StopJump();
  } else {
    _isHigh ? tc.InitJumpHigh() : tc.InitJump();
  }
}

ZG_REGISTER_COMPONENT(JumpStartEvent);

}  // namespace zg

// JumpStartEvent: a jump lesson zone. On its positive side it opens (_isStop false) or closes
// (_isStop true) the simple (_isHigh false) or the high (_isHigh true) jump lesson; the
// negative side does nothing.
#pragma once

#include "tutorial/tutorial_step_zone.h"

namespace zg {

class JumpStartEvent : public TutorialStepZone {
 public:
  bool _isStop = false;  // scene: this zone ends the lesson
  bool _isHigh = false;  // scene: the high jump lesson

  void Execute() override;

  template <class F>
  static void Reflect(F& f) {
    TutorialStepZone::Reflect(f);
    f.Field("_isStop", &JumpStartEvent::_isStop);
    f.Field("_isHigh", &JumpStartEvent::_isHigh);
  }
};

}  // namespace zg

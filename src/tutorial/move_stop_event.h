// MoveStopEvent: the first step zone. Its positive side brings up the move controls of the
// player's scheme and the move panel (InitMove); its negative side closes the panel
// (FinishMove).
#pragma once

#include "tutorial/tutorial_step_zone.h"

namespace zg {

class MoveStopEvent : public TutorialStepZone {
 public:
  void Execute() override;

  template <class F>
  static void Reflect(F& f) {
    TutorialStepZone::Reflect(f);
  }
};

}  // namespace zg

// AutoRunEvent: the tutorial's last zone. Inside it the dog runs right on its own; leaving it
// ends the tutorial: the game manager loads what follows (LoadPostTutorial) and the preference
// "tutorialComplete" becomes 1. The end runs once, however many of the dog's colliders leave.
#pragma once

#include "tutorial/tutorial_step_zone.h"

namespace zg {

class AutoRunEvent : public TutorialStepZone {
 public:
  void Execute() override;

  template <class F>
  static void Reflect(F& f) {
    TutorialStepZone::Reflect(f);
  }

 private:
  bool finished = false;
};

}  // namespace zg

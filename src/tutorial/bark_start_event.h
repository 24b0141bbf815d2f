// BarkStartEvent: the bark lesson. The first time (preference storageKey not 1) its positive
// side shows the bark button and the dialog languageKey and listens to the dog's hints: the
// first bark ("HideBarkAction") closes the dialog and remembers the lesson. Its negative side
// closes the dialog. Once taught, the bark button is shown at start and the dialog never opens.
#pragma once

#include <string>

#include "tutorial/tutorial_step_zone.h"

namespace zg {

class BarkStartEvent : public TutorialStepZone {
 public:
  std::string languageKey;  // scene: text key of the dialog
  std::string storageKey;   // scene: preference that remembers the lesson

  void Start() override;
  void Execute() override;

  // The hint listener set on the dog while the lesson runs.
  void FeedbackEvent(const std::string& eventName);

  template <class F>
  static void Reflect(F& f) {
    TutorialStepZone::Reflect(f);
    f.Field("languageKey", &BarkStartEvent::languageKey);
    f.Field("storageKey", &BarkStartEvent::storageKey);
  }
};

}  // namespace zg

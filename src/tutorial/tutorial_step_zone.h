// What the tutorial's step zones share: the scene's tutorial controller, and which side of the
// on/off zone a step runs.
//
// The on/off base runs Execute after choosing a side: the positive side while `activate` holds,
// the negative side on a negative event. A step zone runs its negative side when `activate` is
// off (Deactivate, or deActivateOnNegative on the first negative event) and also on every
// negative event while `activate` still holds, so that with the base's default types leaving
// the zone runs the negative side instead of repeating the positive one.
#pragma once

#include <string>

#include "pieces/abs_on_off_trigger_event.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "tutorial/tutorial_controller.h"

namespace zg {

class TutorialStepZone : public _02_Scripts::EventDriven::OnOffTriggerEvent::AbsOnOffTriggerEvent {
 public:
  engine::Ref<TutorialController> _tutorialController;  // scene: the tutorial controller

  bool ValidateData() override { return true; }
  void SetPositiveValues() override { negativeEvent = false; }
  void SetNegativeValues() override { negativeEvent = true; }

  template <class F>
  static void Reflect(F& f) {
    AbsOnOffTriggerEvent::Reflect(f);
    f.Field("_tutorialController", &TutorialStepZone::_tutorialController);
  }

 protected:
  // Execute runs as the negative side.
  bool NegativeSide() const { return !activate || negativeEvent; }
  // Warns once (naming the zone) when a step that remembers itself has no preference key.
  bool CheckStorageKey(const std::string& storageKey, const char* typeName);

 private:
  bool negativeEvent = false;  // the last side the base chose was the negative one
};

// Whether a lesson remembered under storageKey has been taught (an empty key never is).
bool LessonTaught(const std::string& storageKey);
// Remembers the lesson (nothing for an empty key).
void RememberLesson(const std::string& storageKey);

}  // namespace zg

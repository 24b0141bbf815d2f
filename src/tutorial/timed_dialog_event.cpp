#include "tutorial/timed_dialog_event.h"

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"

namespace zg {

void TimedDialogEvent::Start() {
  CheckStorageKey(storageKey, TypeName());
}

void TimedDialogEvent::Execute() {
  if (NegativeSide() || LessonTaught(storageKey)) return;
  if (_tutorialController) _tutorialController->ShowTutorialDialog(languageKey);
  _feedbackDurationCurrent = feedbackDuration;
  _visible = true;
}

void TimedDialogEvent::Update() {
  if (!_visible) return;
  _feedbackDurationCurrent -= engine::Time::deltaTime();
  if (_feedbackDurationCurrent > 0.0f) return;
  _feedbackDurationCurrent = 0.0f;
  _visible = false;
  if (_tutorialController) _tutorialController->HideTutorialDialog();
  RememberLesson(storageKey);
}

ZG_REGISTER_COMPONENT(StaminaStartEvent);
ZG_REGISTER_COMPONENT(AirBalloonEvent);

}  // namespace zg

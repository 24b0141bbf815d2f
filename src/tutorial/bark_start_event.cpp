#include "tutorial/bark_start_event.h"

#include "platform/core/component_registry.h"
#include "player/dog_skills.h"

namespace zg {

void BarkStartEvent::Start() {
  CheckStorageKey(storageKey, "BarkStartEvent");
  if (LessonTaught(storageKey) && _tutorialController) _tutorialController->ShowBark();
}

void BarkStartEvent::Execute() {
  if (NegativeSide()) {
    if (_tutorialController) _tutorialController->HideTutorialDialog();
    return;
  }
  if (LessonTaught(storageKey)) return;
  if (auto* skills = _02_Scripts::Player::DogSkills::Instance()) {
    engine::Ref<BarkStartEvent> self(this);
    skills->SetFeedbackEvent([self](const std::string& eventName) {
      if (self) self->FeedbackEvent(eventName);
    });
  }
  if (_tutorialController) {
    _tutorialController->ShowBark();
    _tutorialController->ShowTutorialDialog(languageKey);
  }
}

void BarkStartEvent::FeedbackEvent(const std::string& eventName) {
  // Only the first bark teaches; later barks leave whatever dialog is open alone.
  if (eventName != "HideBarkAction" || LessonTaught(storageKey)) return;
  if (_tutorialController) _tutorialController->HideTutorialDialog();
  RememberLesson(storageKey);
}

ZG_REGISTER_COMPONENT(BarkStartEvent);

}  // namespace zg

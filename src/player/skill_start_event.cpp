#include "player/skill_start_event.h"

#include "platform/base/prefs.h"
#include "player/dog_skills.h"
#include "player/skill_zone_rules.h"

namespace zg::_02_Scripts::Player {

void SkillStartEvent::Start() {
  // Taught before: the skill's button is there from the start.
  if (engine::PlayerPrefs::GetInt(storageKey) == 1) {
    if (_tutorialController) _tutorialController->ShowSkillButton(lesson_.skill);
  }
}

void SkillStartEvent::Execute() {
  if (!activate) {
    if (lesson_.deactivatedEndsLesson) EndLesson();
    return;
  }
  if (engine::PlayerPrefs::GetInt(storageKey) == 1) return;
  if (DogSkills* skills = DogSkills::Instance()) {
    engine::Ref<SkillStartEvent> self(this);
    skills->SetFeedbackEvent([self](const std::string& eventName) {
      if (self) self->FeedbackEvent(eventName);
    });
  }
  if (_tutorialController) {
    _tutorialController->ShowSkillButton(lesson_.skill);
    _tutorialController->ShowLessonDialog(languageKey);
  }
}

void SkillStartEvent::FeedbackEvent(const std::string& eventName) {
  if (eventName != lesson_.doneHint) return;
  EndLesson();
}

void SkillStartEvent::EndLesson() {
  if (_tutorialController) _tutorialController->HideLessonDialog();
  engine::PlayerPrefs::SetInt(storageKey, 1);
}

}  // namespace zg::_02_Scripts::Player

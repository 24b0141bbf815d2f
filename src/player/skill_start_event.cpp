#include "player/skill_start_event.h"

#include "platform/base/prefs.h"
#include "player/dog_skills.h"
#include "player/skill_zone_rules.h"

namespace zg::_02_Scripts::Player {

void SkillStartEvent::Start() {
  // Taught before: the skill's button is there from the start.
  if (engine::PlayerPrefs::GetInt(storageKey) == 1) {
    CallTutorialController(_tutorialController, lesson_.showOperation, *this);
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
  CallTutorialController(_tutorialController, lesson_.showOperation, *this);
  CallTutorialController(_tutorialController, "ShowTutorialDialog", *this, &languageKey);
}

void SkillStartEvent::FeedbackEvent(const std::string& eventName) {
  if (eventName != lesson_.doneHint) return;
  EndLesson();
}

void SkillStartEvent::EndLesson() {
  CallTutorialController(_tutorialController, "HideTutorialDialog", *this);
  engine::PlayerPrefs::SetInt(storageKey, 1);
}

}  // namespace zg::_02_Scripts::Player

#include "player/dig_start_event.h"

#include "platform/base/prefs.h"
#include "platform/core/component_registry.h"
#include "player/dog_skills.h"
#include "player/skill_zone_rules.h"

namespace zg::_02_Scripts::Player {

void DigStartEvent::Start() {
  // Taught before: the dig button is there from the start.
  if (engine::PlayerPrefs::GetInt(storageKey) == 1) {
    CallTutorialController(_tutorialController, "ShowDig", *this);
  }
}

void DigStartEvent::Execute() {
  if (!activate || engine::PlayerPrefs::GetInt(storageKey) == 1) return;
  if (DogSkills* skills = DogSkills::Instance()) {
    engine::Ref<DigStartEvent> self(this);
    skills->SetFeedbackEvent([self](const std::string& eventName) {
      if (self) self->FeedbackEvent(eventName);
    });
  }
  CallTutorialController(_tutorialController, "ShowDig", *this);
  CallTutorialController(_tutorialController, "ShowTutorialDialog", *this, &languageKey);
}

void DigStartEvent::FeedbackEvent(const std::string& eventName) {
  if (eventName != "HideDigAction") return;
  CallTutorialController(_tutorialController, "HideTutorialDialog", *this);
  engine::PlayerPrefs::SetInt(storageKey, 1);
}

ZG_REGISTER_COMPONENT(DigStartEvent);

}  // namespace zg::_02_Scripts::Player

#include "player/sniff_start_event.h"

#include "platform/base/prefs.h"
#include "platform/core/component_registry.h"
#include "player/dog_skills.h"
#include "player/skill_zone_rules.h"

namespace zg::_02_Scripts::Player {

void SniffStartEvent::Start() {
  // Taught before: the sniff button is there from the start.
  if (engine::PlayerPrefs::GetInt(storageKey) == 1) {
    CallTutorialController(_tutorialController, "ShowSniff", *this);
  }
}

void SniffStartEvent::Execute() {
  if (!activate) {
    CallTutorialController(_tutorialController, "HideTutorialDialog", *this);
    engine::PlayerPrefs::SetInt(storageKey, 1);
    return;
  }
  if (engine::PlayerPrefs::GetInt(storageKey) == 1) return;
  if (DogSkills* skills = DogSkills::Instance()) {
    engine::Ref<SniffStartEvent> self(this);
    skills->SetFeedbackEvent([self](const std::string& eventName) {
      if (self) self->FeedbackEvent(eventName);
    });
  }
  CallTutorialController(_tutorialController, "ShowSniff", *this);
  CallTutorialController(_tutorialController, "ShowTutorialDialog", *this, &languageKey);
}

void SniffStartEvent::FeedbackEvent(const std::string& eventName) {
  if (eventName != "HideSniffAction") return;
  CallTutorialController(_tutorialController, "HideTutorialDialog", *this);
  engine::PlayerPrefs::SetInt(storageKey, 1);
}

ZG_REGISTER_COMPONENT(SniffStartEvent);

}  // namespace zg::_02_Scripts::Player

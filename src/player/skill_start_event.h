// SkillStartEvent: what the zones of the introduction level that teach a skill the first time
// (DigStartEvent, SniffStartEvent) share. When the dog enters the zone it shows the skill's
// button and a teaching dialog, and listens to the dog's hints: the skill's first use (its
// "Hide...Action" hint) closes the dialog and remembers in the preference storageKey that the
// lesson has been taught. Once taught, the button is shown at start and the dialog never opens
// again.
//
// _tutorialController is the scene's tutorial controller, reached through ISkillLessons; a scene
// without one simply skips those steps.
#pragma once

#include <string>

#include "pieces/abs_on_off_trigger_event.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "player/i_skill_lessons.h"

namespace zg::_02_Scripts::Player {

class SkillStartEvent : public EventDriven::OnOffTriggerEvent::AbsOnOffTriggerEvent {
 public:
  engine::InterfaceRef<ISkillLessons> _tutorialController;  // scene: the tutorial controller
  std::string languageKey;                                  // scene: text key of the dialog
  std::string storageKey;                                   // scene: preference "taught" key

  void Start() override;

  bool ValidateData() override { return true; }
  void SetPositiveValues() override {}
  void SetNegativeValues() override {}
  void Execute() override;

  // The hint listener set on the dog while the lesson runs.
  void FeedbackEvent(const std::string& eventName);

  template <class F>
  static void Reflect(F& f) {
    AbsOnOffTriggerEvent::Reflect(f);
    f.Field("_tutorialController", &SkillStartEvent::_tutorialController);
    f.Field("languageKey", &SkillStartEvent::languageKey);
    f.Field("storageKey", &SkillStartEvent::storageKey);
  }

 protected:
  // What tells one lesson from the other.
  struct Lesson {
    LessonSkill skill;     // the skill whose button the lesson shows
    const char* doneHint;  // the dog's hint at the skill's first use
    // Whether an event while the zone is deactivated closes the dialog and marks the lesson
    // taught (otherwise such an event does nothing).
    bool deactivatedEndsLesson;
  };

  explicit SkillStartEvent(const Lesson& lesson) : lesson_(lesson) {}

 private:
  // Closes the dialog and remembers that the lesson has been taught.
  void EndLesson();

  Lesson lesson_;
};

}  // namespace zg::_02_Scripts::Player

// DigStartEvent: the zone of the introduction level that teaches digging the first time (see
// SkillStartEvent): it shows the dig button (ShowDig) and the teaching dialog, and the first dig
// ("HideDigAction") closes the dialog and marks the lesson taught. A deactivated zone does
// nothing.
#pragma once

#include "player/skill_start_event.h"

namespace zg::_02_Scripts::Player {

class DigStartEvent : public SkillStartEvent {
 public:
  // The dig lesson only ends with a dig: the dig zone stays active as the dog leaves it.
  DigStartEvent()
      : SkillStartEvent({.skill = LessonSkill::Dig,
                         .doneHint = "HideDigAction",
                         .deactivatedEndsLesson = false}) {}
};

}  // namespace zg::_02_Scripts::Player

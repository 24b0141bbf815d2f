// SniffStartEvent: the zone of the introduction level that teaches sniffing the first time (see
// SkillStartEvent): it shows the sniff button (ShowSniff) and the teaching dialog, and the first
// sniff ("HideSniffAction") closes the dialog and marks the lesson taught. A zone that has been
// deactivated also closes the dialog and marks the lesson taught on its next event.
#pragma once

#include "player/skill_start_event.h"

namespace zg::_02_Scripts::Player {

class SniffStartEvent : public SkillStartEvent {
 public:
  // Unlike the dig lesson, the sniff lesson also ends when the zone is switched off: the
  // introduction level's sniff zone deactivates as the dog walks out of it (deActivateOnNegative),
  // so a dog that runs on without sniffing does not carry the open dialog along the rest of the
  // course, and the lesson counts as taught.
  SniffStartEvent()
      : SkillStartEvent({.skill = LessonSkill::Sniff,
                         .doneHint = "HideSniffAction",
                         .deactivatedEndsLesson = true}) {}
};

}  // namespace zg::_02_Scripts::Player

#include "tutorial/tutorial_step_zone.h"

#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/core/game_object.h"

namespace zg {

bool TutorialStepZone::CheckStorageKey(const std::string& storageKey, const char* typeName) {
  if (!storageKey.empty()) return true;
  engine::Log::Warningf(
      "{} on '{}': field 'storageKey' is empty; the lesson is shown on every play and never "
      "remembered",
      typeName, gameObject().name());
  return false;
}

bool LessonTaught(const std::string& storageKey) {
  return !storageKey.empty() && engine::PlayerPrefs::GetInt(storageKey) == 1;
}

void RememberLesson(const std::string& storageKey) {
  if (!storageKey.empty()) engine::PlayerPrefs::SetInt(storageKey, 1);
}

}  // namespace zg

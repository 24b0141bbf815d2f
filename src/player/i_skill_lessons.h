// ISkillLessons: what a zone that teaches one of the dog's skills (DigStartEvent,
// SniffStartEvent) asks of the scene's tutorial: show the skill's button, open the lesson's
// dialog, close it. The tutorial controller implements it; the zones hold it as an interface
// handle, so the dog's folder never depends on the tutorial's.
#pragma once

#include <string>

namespace zg::_02_Scripts::Player {

// The skills a zone teaches.
enum class LessonSkill { Dig, Sniff };

class ISkillLessons {
 public:
  // Shows the skill's button on the HUD.
  virtual void ShowSkillButton(LessonSkill skill) = 0;
  // Opens the teaching dialog with the text of `key`.
  virtual void ShowLessonDialog(const std::string& key) = 0;
  virtual void HideLessonDialog() = 0;

 protected:
  ~ISkillLessons() = default;
};

}  // namespace zg::_02_Scripts::Player

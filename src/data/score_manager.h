// The gameplay-facing wrapper of the player's collectables: energy and experience mirrors, the
// energy refill and the observers of changes. It is created from the game manager's system
// objects and lives for the whole run. The collectables model arrives with the data work; for
// now it keeps the mirrors and survives scene loads.
#pragma once

#include <string>

#include "shell/singleton.h"

namespace zg::_02_Scripts::GameManager {

class ScoreManager : public lib::Singleton<ScoreManager> {
 public:
  static constexpr int MinutesBetweenFills = 5;
  static constexpr const char* KeyLastFill = "LastFill";

  void Start() override;

  int GetExperience() const { return _experience; }

 private:
  int _experience = 0;
};

}  // namespace zg::_02_Scripts::GameManager

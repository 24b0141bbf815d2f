// Analytics of one level play: start, win, loss and the runner's experience. Placed on the level
// controller's object and called by the level controllers.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace zg {

class InGameEvents : public engine::Component {
 public:
  std::string currentScene;  // the scene that was active when the level started
  std::string levelName;
  std::string world;
  int deaths = 0;
  int index = -1;
  std::vector<engine::Vector3> deathZone;

  // Keeps the country name, the level name and the level id, and the active scene.
  void init(const std::string& worldName, const std::string& level, int levelIndex);
  void SetLevelName(const std::string& name);
  void SetIndex(int value);
  void LevelStart();
  void IncrementDeaths(const engine::Vector3& position);
  void LevelWon(int stars, int hearts, int bones, int airBalloons);
  void LevelLost();
  void RunnerExperience(int experience);

  // The recorded death positions as text, "(x, y); (x, y)"; empty when there are none.
  std::string DeathsZoneText() const;
};

}  // namespace zg

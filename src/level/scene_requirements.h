// The requirement table of each level scene: finish it (first star), collect at least 2 bones
// (second star) and finish within the scene's time target (third star). The target is 42 s for
// "JunglePath01A", 60 s for "JunglePath01B", 90 s for "JunglePath03A" and 60 s for any other.
#pragma once

#include <string>
#include <vector>

#include "level/requirements_evaluation.h"

namespace zg {

class SceneRequirements {
 public:
  SceneRequirements() = delete;

  static std::vector<RequirementsDictionary> GetRequirements(const std::string& sceneName);

 private:
  static std::vector<RequirementsDictionary> GetStars(int timeInSeconds);
};

}  // namespace zg

#include "level/scene_requirements.h"

namespace zg {

std::vector<RequirementsDictionary> SceneRequirements::GetRequirements(
    const std::string& sceneName) {
  int seconds = 60;
  if (sceneName == "JunglePath01A") {
    seconds = 42;
  } else if (sceneName == "JunglePath01B") {
    seconds = 60;
  } else if (sceneName == "JunglePath03A") {
    seconds = 90;
  }
  return GetStars(seconds);
}

std::vector<RequirementsDictionary> SceneRequirements::GetStars(int timeInSeconds) {
  return {
      {ItemsToCollect::Finished, Rewards::FirstStar, 1},
      {ItemsToCollect::Bone, Rewards::SecondStar, 2},
      {ItemsToCollect::FinishSpeed, Rewards::ThirdStar, timeInSeconds},
  };
}

}  // namespace zg

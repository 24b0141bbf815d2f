// Requirement tables: a list of (what to collect, which reward, how many) records and the
// grading that turns the values of one play into the rewards earned. The story level grades its
// stars with the fixed three-mission rule in the level controller; these tables are the
// table-driven grading kept beside it (and the per-scene tables of SceneRequirements).
//
//   RequirementsEvaluation eval(SceneRequirements::GetRequirements("JunglePath01A"));
//   auto rewards = eval.Evaluate({{ItemsToCollect::Finished, 1}, {ItemsToCollect::Bone, 5}});
//   // rewards[Rewards::FirstStar] == true, rewards[Rewards::SecondStar] == true
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/reflect.h"

namespace zg {

enum class ItemsToCollect : std::int32_t {
  Bone = 0,
  Coin = 1,
  FinishSpeed = 2,
  Finished = 3,
  Hearts = 4,
};

enum class Rewards : std::int32_t {
  FirstStar = 0,
  SecondStar = 1,
  ThirdStar = 2,
  Paw = 3,
};

// One requirement: collect _HowMany of _ItemsToCollect to earn _Rewards.
class RequirementsDictionary {
 public:
  ItemsToCollect _ItemsToCollect = ItemsToCollect::Bone;
  Rewards _Rewards = Rewards::FirstStar;
  std::int32_t _HowMany = 0;

  template <class F>
  static void Reflect(F& f) {
    f.Field("_ItemsToCollect", &RequirementsDictionary::_ItemsToCollect);
    f.Field("_Rewards", &RequirementsDictionary::_Rewards);
    f.Field("_HowMany", &RequirementsDictionary::_HowMany);
  }
};

class RequirementsEvaluation {
 public:
  explicit RequirementsEvaluation(std::vector<RequirementsDictionary> requirements);

  // Grades each requirement, in list order, whose kind has a value: Bone and Coin need at least
  // _HowMany, FinishSpeed at most _HowMany seconds, Finished exactly _HowMany; any other kind
  // is not earned. Kinds without a value are skipped. A reward listed twice keeps its first
  // grade (the second is a configuration error and is logged). Logs "Test".
  std::map<Rewards, bool> Evaluate(const std::map<ItemsToCollect, int>& values) const;

  static bool EvaluationBone(int bonesCollected, const RequirementsDictionary& requirement);
  static bool EvaluationCoin(int coinsCollected, const RequirementsDictionary& requirement);
  static bool EvaluationFinishSpeed(int secondsUsed, const RequirementsDictionary& requirement);
  static bool EvaluationFinish(int value, const RequirementsDictionary& requirement);

  const std::vector<RequirementsDictionary>& requirements() const { return _requirements; }

 private:
  std::vector<RequirementsDictionary> _requirements;
};

}  // namespace zg

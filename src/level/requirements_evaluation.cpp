#include "level/requirements_evaluation.h"

#include <utility>

#include "platform/base/log.h"

namespace zg {

RequirementsEvaluation::RequirementsEvaluation(std::vector<RequirementsDictionary> requirements)
    : _requirements(std::move(requirements)) {}

std::map<Rewards, bool> RequirementsEvaluation::Evaluate(
    const std::map<ItemsToCollect, int>& values) const {
  engine::Log::Debug("Test");
  std::map<Rewards, bool> result;
  for (const RequirementsDictionary& requirement : _requirements) {
    const auto value = values.find(requirement._ItemsToCollect);
    if (value == values.end()) continue;
    bool earned = false;
    switch (requirement._ItemsToCollect) {
      case ItemsToCollect::Bone:
        earned = EvaluationBone(value->second, requirement);
        break;
      case ItemsToCollect::Coin:
        earned = EvaluationCoin(value->second, requirement);
        break;
      case ItemsToCollect::FinishSpeed:
        earned = EvaluationFinishSpeed(value->second, requirement);
        break;
      case ItemsToCollect::Finished:
        earned = EvaluationFinish(value->second, requirement);
        break;
      case ItemsToCollect::Hearts:
        earned = false;
        break;
    }
    if (!result.emplace(requirement._Rewards, earned).second) {
      engine::Log::Warningf(
          "[RequirementsEvaluation] Reward {} is listed more than once; its first requirement "
          "counts",
          static_cast<int>(requirement._Rewards));
    }
  }
  return result;
}

bool RequirementsEvaluation::EvaluationBone(int bonesCollected,
                                            const RequirementsDictionary& requirement) {
  return bonesCollected >= requirement._HowMany;
}

bool RequirementsEvaluation::EvaluationCoin(int coinsCollected,
                                            const RequirementsDictionary& requirement) {
  return coinsCollected >= requirement._HowMany;
}

bool RequirementsEvaluation::EvaluationFinishSpeed(int secondsUsed,
                                                   const RequirementsDictionary& requirement) {
  return requirement._HowMany >= secondsUsed;
}

bool RequirementsEvaluation::EvaluationFinish(int value,
                                              const RequirementsDictionary& requirement) {
  return value == requirement._HowMany;
}

}  // namespace zg

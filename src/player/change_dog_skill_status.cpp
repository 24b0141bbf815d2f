#include "player/change_dog_skill_status.h"

#include "platform/core/component_registry.h"
#include "player/skill_zone_rules.h"

namespace zg::_02_Scripts::Player {

using General::DetectionType;

namespace {

bool OnBegin(DetectionType type) {
  return type == DetectionType::OnEnter || type == DetectionType::OnEnterAndExit;
}
bool OnEnd(DetectionType type) {
  return type == DetectionType::OnExit || type == DetectionType::OnEnterAndExit;
}

}  // namespace

void ChangeDogSkillStatus::Start() {
  dogSkillsScript = engine::Ref<DogSkills>(DogSkills::Instance());
}

void ChangeDogSkillStatus::OnTriggerEnter(engine::Collider& other) {
  if (!CountsForSkillZone(other)) return;
  Apply(OnBegin(positiveDetection), OnBegin(negativeDetection));
}

void ChangeDogSkillStatus::OnTriggerExit(engine::Collider& other) {
  if (!CountsForSkillZone(other)) return;
  Apply(OnEnd(positiveDetection), OnEnd(negativeDetection));
}

void ChangeDogSkillStatus::OnTriggerStay(engine::Collider& other) {
  if (!CountsForSkillZone(other)) return;
  Apply(positiveDetection == DetectionType::OnStay, negativeDetection == DetectionType::OnStay);
}

void ChangeDogSkillStatus::Apply(bool positiveRule, bool negativeRule) {
  if (!dogSkillsScript) return;
  if (positiveRule) {
    SetSkillEnabled(*dogSkillsScript, actionType, positiveValue, *this);
  } else if (negativeRule) {
    SetSkillEnabled(*dogSkillsScript, actionType, !positiveValue, *this);
  }
}

ZG_REGISTER_COMPONENT(ChangeDogSkillStatus);

}  // namespace zg::_02_Scripts::Player

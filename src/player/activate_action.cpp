#include "player/activate_action.h"

#include "platform/core/component_registry.h"
#include "player/skill_zone_rules.h"

namespace zg::_02_Scripts::Player {

using General::DetectionType;

void ActivateAction::Start() {
  dogSkillsScript = engine::Ref<DogSkills>(DogSkills::Instance());
}

void ActivateAction::OnTriggerEnter(engine::Collider& other) {
  if (!CountsForSkillZone(other)) return;
  Apply((positiveDetection == DetectionType::OnEnter && activate) ||
            positiveDetection == DetectionType::OnEnterAndExit,
        negativeDetection == DetectionType::OnEnter ||
            negativeDetection == DetectionType::OnEnterAndExit);
}

void ActivateAction::OnTriggerExit(engine::Collider& other) {
  if (!CountsForSkillZone(other)) return;
  Apply((positiveDetection == DetectionType::OnExit && activate) ||
            positiveDetection == DetectionType::OnEnterAndExit,
        negativeDetection == DetectionType::OnExit ||
            negativeDetection == DetectionType::OnEnterAndExit);
}

void ActivateAction::OnTriggerStay(engine::Collider& other) {
  if (!CountsForSkillZone(other)) return;
  Apply(positiveDetection == DetectionType::OnStay && activate,
        negativeDetection == DetectionType::OnStay);
}

void ActivateAction::Apply(bool positiveRule, bool negativeRule) {
  if (!dogSkillsScript) return;
  if (positiveRule) {
    SetSkillEnabled(*dogSkillsScript, actionType, positiveValue, *this);
  } else if (negativeRule) {
    SetSkillEnabled(*dogSkillsScript, actionType, !positiveValue, *this);
  }
}

ZG_REGISTER_COMPONENT(ActivateAction);

}  // namespace zg::_02_Scripts::Player

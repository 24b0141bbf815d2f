// ChangeDogSkillStatus: a trigger zone that switches a skill of the dog on or off on contact
// (with the defaults: off when the dog enters). Unlike ActivateAction it never stops working.
#pragma once

#include "common/enums.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/physics/collider.h"
#include "player/dog_skills.h"

namespace zg::_02_Scripts::Player {

class ChangeDogSkillStatus : public engine::Component {
 public:
  General::PlayerActionType actionType = General::PlayerActionType::Dig;       // scene: which skill
  General::DetectionType positiveDetection = General::DetectionType::OnEnter;  // scene
  General::DetectionType negativeDetection = General::DetectionType::OnEnter;  // scene
  bool positiveValue = false;                                                  // scene
  engine::Ref<DogSkills> dogSkillsScript;                                      // taken at start

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("actionType", &ChangeDogSkillStatus::actionType);
    f.Field("positiveDetection", &ChangeDogSkillStatus::positiveDetection);
    f.Field("negativeDetection", &ChangeDogSkillStatus::negativeDetection);
    f.Field("positiveValue", &ChangeDogSkillStatus::positiveValue);
  }

 private:
  void Apply(bool positiveRule, bool negativeRule);
};

}  // namespace zg::_02_Scripts::Player

// ActivateAction: a trigger zone that enables a skill of the dog while it is inside (with the
// defaults: on when the dog enters, off when it leaves). Deactivate() stops the enabling side
// once the dog has used the spot; leaving still disables the skill.
#pragma once

#include "common/enums.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/physics/collider.h"
#include "player/dog_skills.h"

namespace zg::_02_Scripts::Player {

class ActivateAction : public engine::Component {
 public:
  bool activate = true;  // the enabling side still works
  General::PlayerActionType actionType = General::PlayerActionType::Dig;  // scene: which skill
  General::DetectionType positiveDetection =
      General::DetectionType::OnEnter;  // scene: when to enable
  General::DetectionType negativeDetection =
      General::DetectionType::OnExit;      // scene: when to disable
  bool positiveValue = true;               // scene: value of the enabling side
  engine::Ref<DogSkills> dogSkillsScript;  // taken at start

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

  void Deactivate() { activate = false; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("activate", &ActivateAction::activate);
    f.Field("actionType", &ActivateAction::actionType);
    f.Field("positiveDetection", &ActivateAction::positiveDetection);
    f.Field("negativeDetection", &ActivateAction::negativeDetection);
    f.Field("positiveValue", &ActivateAction::positiveValue);
    f.Method("Deactivate", &ActivateAction::Deactivate);
  }

 private:
  void Apply(bool positiveRule, bool negativeRule);
};

}  // namespace zg::_02_Scripts::Player

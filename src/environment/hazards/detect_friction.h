// A platform that is slippery on its sides and grips on top: every solid collider of the object
// gets zeroFrictionMaterial at start, and defaultMaterial while the dog stands on it (landed
// higher than the platform's origin, or, with useTrigger, while the dog is inside the
// platform's trigger), so the dog cannot cling to its sides.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace zg::_02_Scripts::EventDriven {

class DetectFriction : public engine::Component {
 public:
  engine::PhysicsMaterial defaultMaterial;
  engine::PhysicsMaterial zeroFrictionMaterial{0.0f, 0.0f, 0.0f,
                                               engine::PhysicsMaterialCombine::Minimum,
                                               engine::PhysicsMaterialCombine::Average};
  bool useTrigger = false;

  void Start() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnCollisionEnter(engine::Collision& collision) override;
  void OnCollisionExit(engine::Collision& collision) override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("defaultMaterial", &DetectFriction::defaultMaterial);
    f.Field("zeroFrictionMaterial", &DetectFriction::zeroFrictionMaterial);
    f.Field("useTrigger", &DetectFriction::useTrigger);
  }

 private:
  void SetMaterial(const engine::PhysicsMaterial& material);

  std::vector<engine::Ref<engine::Collider>> _colliders;
};

}  // namespace zg::_02_Scripts::EventDriven

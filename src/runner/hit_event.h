// On the runner's obstacles: touching the dog ("Player") ends the run through the level event
// Hit. With hitOnEnable the object ends the run when it is switched on (the runner dog's "too
// long in the air" object, which the dog switches on after maxTimeNotGrounded in the air).
#pragma once

#include "platform/core/component.h"
#include "platform/physics/collider.h"

namespace zg::_02_Scripts::Runner {

class HitEvent : public engine::Component {
 public:
  bool hitOnEnable = false;

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(engine::Collision& collision) override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("hitOnEnable", &HitEvent::hitOnEnable);
  }
};

}  // namespace zg::_02_Scripts::Runner

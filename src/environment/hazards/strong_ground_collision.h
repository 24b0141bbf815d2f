// Ground that reacts to hard landings: a collision at least magnitudeThreshold fast moves the
// splash effect under the lander, plays it and costs stamina (StaminaDownWater).
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/physics/physics.h"

namespace zg::_02_Scripts::Environment {

class StrongGroundCollision : public engine::Component {
 public:
  float magnitudeThreshold = 0.0f;
  engine::Ref<engine::GameObject> collisionEffect;  // carries a particle effect

  void OnCollisionEnter(engine::Collision& collision) override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("magnitudeThreshold", &StrongGroundCollision::magnitudeThreshold);
    f.Field("collisionEffect", &StrongGroundCollision::collisionEffect);
  }
};

}  // namespace zg::_02_Scripts::Environment

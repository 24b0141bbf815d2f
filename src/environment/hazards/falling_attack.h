// The harmful part of an enemy or of a falling object. On impact with an object on one of the
// layers of layerToAttack it knocks the dog out (Energy: the target's Knockable) or costs
// stamina (Stamina: the level event StaminaDownBark). With useMinMagnitude a slow touch does
// nothing; with mustDisappear the attacker blinks for a few frames and is removed; after a
// solid impact its animator pauses for timeToStop seconds. With useTrigger it reacts to trigger
// contacts instead of solid collisions.
#pragma once

#include "environment/hazards/damage_type.h"
#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/rendering/renderer.h"

namespace zg::_02_Scripts::Environment {

class FallingAttack : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;  // optional
  General::DamageType damageType = General::DamageType::Energy;
  float disappearDuration = 1.0f;
  int disappearRepetitions = 3;
  int layerToAttack = 0;  // layer mask
  float minMagnitude = 0.0f;
  bool mustDisappear = false;
  float timeToStop = 2.0f;  // seconds the animator pauses after a solid impact
  bool useMinMagnitude = false;
  bool useTrigger = false;

  void Start() override;
  void OnCollisionEnter(engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("animator", &FallingAttack::animator);
    f.Field("damageType", &FallingAttack::damageType);
    f.Field("disappearDuration", &FallingAttack::disappearDuration);
    f.Field("disappearRepetitions", &FallingAttack::disappearRepetitions);
    f.Field("layerToAttack", &FallingAttack::layerToAttack);
    f.Field("minMagnitude", &FallingAttack::minMagnitude);
    f.Field("mustDisappear", &FallingAttack::mustDisappear);
    f.Field("timeToStop", &FallingAttack::timeToStop);
    f.Field("useMinMagnitude", &FallingAttack::useMinMagnitude);
    f.Field("useTrigger", &FallingAttack::useTrigger);
  }

 private:
  bool InLayerMask(const engine::GameObject& target) const;
  void Attack(engine::GameObject& target);
  engine::Routine Disappear();
  engine::Routine ResumeAnimator();

  bool _hasMeshRenderer = false;
  engine::Ref<engine::Renderer> _meshRenderer;
  int i = 0;  // blink counter
};

}  // namespace zg::_02_Scripts::Environment

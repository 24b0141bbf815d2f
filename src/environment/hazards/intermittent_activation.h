// A repeating on/off cycle (jets, snapping plants). Each cycle toggles every component of the
// list in order: an animation flag is flipped, a particle effect is stopped if it plays and
// played otherwise, a collider's enabled flag is flipped. A one-shot component is toggled back
// after its oneShotDuration before the next one is toggled; after the last, the cycle waits
// intermittenceDuration seconds and starts over. So a component that is not one-shot
// alternates state every cycle, and a one-shot one pulses for oneShotDuration each cycle.
//
// Activate() runs at start; DeActivate() stops the cycle and switches every part off.
// Calling Activate() while a cycle runs starts a second, overlapping one.
#pragma once

#include <string>
#include <vector>

#include "enemies/i_attack_cycle.h"
#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/physics/collider.h"
#include "platform/rendering/particles.h"

namespace zg::_02_Scripts::Environment {

// One part of an intermittent cycle. The three use... flags are recomputed on every activation
// from what is set.
struct IntermittentComponent {
  bool useAnimation = false;
  std::string animationVariable;  // a bool animation parameter
  bool useParticles = false;
  engine::Ref<engine::ParticleSystem> particles;
  bool useCollider = false;
  engine::Ref<engine::Collider> colliderToChange;
  bool oneShot = false;
  float oneShotDuration = 1.0f;  // seconds

  template <class F>
  static void Reflect(F& f) {
    f.Field("useAnimation", &IntermittentComponent::useAnimation);
    f.Field("animationVariable", &IntermittentComponent::animationVariable);
    f.Field("useParticles", &IntermittentComponent::useParticles);
    f.Field("particles", &IntermittentComponent::particles);
    f.Field("useCollider", &IntermittentComponent::useCollider);
    f.Field("colliderToChange", &IntermittentComponent::colliderToChange);
    f.Field("oneShot", &IntermittentComponent::oneShot);
    f.Field("oneShotDuration", &IntermittentComponent::oneShotDuration);
  }
};

class IntermittentActivation : public engine::Component, public Enemies::IAttackCycle {
 public:
  bool activate = true;  // the cycle goes on
  bool randomizeDuration = false;
  float minDuration = 0.0f;
  float maxDuration = 0.0f;
  float intermittenceDuration = 2.0f;  // seconds between cycles
  engine::Ref<engine::Animator> animator;
  std::vector<IntermittentComponent> IntermittentComponents;

  void Start() override;

  void Activate() override;
  void DeActivate() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("activate", &IntermittentActivation::activate);
    f.Field("randomizeDuration", &IntermittentActivation::randomizeDuration);
    f.Field("minDuration", &IntermittentActivation::minDuration);
    f.Field("maxDuration", &IntermittentActivation::maxDuration);
    f.Field("intermittenceDuration", &IntermittentActivation::intermittenceDuration);
    f.Field("animator", &IntermittentActivation::animator);
    f.Field("IntermittentComponents", &IntermittentActivation::IntermittentComponents);
    f.Method("Activate", &IntermittentActivation::Activate);
    f.Method("DeActivate", &IntermittentActivation::DeActivate);
  }

 private:
  engine::Routine Cycle();
  void Toggle(const IntermittentComponent& component);
};

}  // namespace zg::_02_Scripts::Environment

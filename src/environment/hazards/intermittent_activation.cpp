#include "environment/hazards/intermittent_activation.h"

#include <algorithm>

#include "platform/base/random.h"
#include "platform/core/component_registry.h"

namespace zg::_02_Scripts::Environment {

void IntermittentActivation::Start() {
  Activate();
}

void IntermittentActivation::Activate() {
  if (randomizeDuration) {
    const float low = std::min(minDuration, maxDuration);
    const float high = std::max(minDuration, maxDuration);
    intermittenceDuration = engine::Random::Range(low, high);
  }
  for (auto& component : IntermittentComponents) {
    component.useAnimation = !component.animationVariable.empty() && animator;
    component.useCollider = static_cast<bool>(component.colliderToChange);
    component.useParticles = static_cast<bool>(component.particles);
  }
  StartCoroutine(Cycle());
}

void IntermittentActivation::Toggle(const IntermittentComponent& component) {
  if (component.useAnimation) {
    if (engine::Animator* anim = animator.get()) {
      anim->SetBool(component.animationVariable, !anim->GetBool(component.animationVariable));
    }
  }
  if (component.useParticles) {
    if (engine::ParticleSystem* particles = component.particles.get()) {
      if (particles->isPlaying()) {
        particles->Stop();
      } else {
        particles->Play();
      }
    }
  }
  if (component.useCollider) {
    if (engine::Collider* collider = component.colliderToChange.get()) {
      collider->set_enabled(!collider->enabled());
    }
  }
}

engine::Routine IntermittentActivation::Cycle() {
  while (activate) {
    // By index: the list is the component's own and may be edited by code between waits.
    for (std::size_t index = 0; index < IntermittentComponents.size(); ++index) {
      Toggle(IntermittentComponents[index]);
      if (IntermittentComponents[index].oneShot) {
        co_await engine::WaitForSeconds{IntermittentComponents[index].oneShotDuration};
        if (index < IntermittentComponents.size()) Toggle(IntermittentComponents[index]);
      }
    }
    co_await engine::WaitForSeconds{intermittenceDuration};
  }
}

void IntermittentActivation::DeActivate() {
  StopAllCoroutines();
  for (const auto& component : IntermittentComponents) {
    if (component.useAnimation) {
      if (engine::Animator* anim = animator.get())
        anim->SetBool(component.animationVariable, false);
    }
    if (component.useParticles) {
      if (engine::ParticleSystem* particles = component.particles.get()) particles->Stop();
    }
    if (component.useCollider) {
      if (engine::Collider* collider = component.colliderToChange.get()) {
        collider->set_enabled(false);
      }
    }
  }
}

ZG_REGISTER_COMPONENT(IntermittentActivation);

}  // namespace zg::_02_Scripts::Environment

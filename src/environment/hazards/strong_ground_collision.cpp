#include "environment/hazards/strong_ground_collision.h"

#include "platform/core/component_registry.h"
#include "platform/core/transform.h"
#include "platform/rendering/particles.h"
#include "shell/game_manager.h"

namespace zg::_02_Scripts::Environment {

void StrongGroundCollision::OnCollisionEnter(engine::Collision& collision) {
  if (glm::length(collision.relativeVelocity) < magnitudeThreshold) return;
  if (engine::GameObject* effect = collisionEffect.get()) {
    const float x = collision.transform != nullptr ? collision.transform->position().x
                                                   : effect->transform().position().x;
    effect->transform().set_position({x, effect->transform().position().y, 0.0f});
    if (auto* particles = effect->GetComponentInChildren<engine::ParticleSystem>()) {
      particles->Play();
    }
  }
  if (auto* manager = GameManager::GameManager::Instance()) {
    manager->LevelEvent(General::EventLevel::StaminaDownWater);
  }
}

ZG_REGISTER_COMPONENT(StrongGroundCollision);

}  // namespace zg::_02_Scripts::Environment

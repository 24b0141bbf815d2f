#include "environment/hazards/falling_attack.h"

#include <glm/geometric.hpp>

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "player/knockable.h"
#include "shell/game_manager.h"

namespace zg::_02_Scripts::Environment {

void FallingAttack::Start() {
  _meshRenderer = GetComponent<engine::Renderer>();
  _hasMeshRenderer = static_cast<bool>(_meshRenderer);
}

bool FallingAttack::InLayerMask(const engine::GameObject& target) const {
  const int layer = target.layer();
  return layer >= 0 && layer < 32 && (layerToAttack & (1 << layer)) != 0;
}

void FallingAttack::OnCollisionEnter(engine::Collision& collision) {
  if (useTrigger || collision.gameObject == nullptr) return;
  if (useMinMagnitude && glm::length(collision.relativeVelocity) < minMagnitude) return;
  if (InLayerMask(*collision.gameObject)) Attack(*collision.gameObject);
  if (engine::Animator* anim = animator.get()) {
    anim->set_enabled(false);
    StartCoroutine(ResumeAnimator());
  }
}

void FallingAttack::OnTriggerEnter(engine::Collider& other) {
  if (!useTrigger) return;
  // The collider's own layer decides (the dog's body is on the Player layer, its bark on the
  // Bark layer); the hit goes to the body it is a part of.
  if (!InLayerMask(other.gameObject())) return;
  engine::Rigidbody* body = other.attachedRigidbody();
  Attack(body != nullptr ? body->gameObject() : other.gameObject());
}

void FallingAttack::Attack(engine::GameObject& target) {
  if (damageType == General::DamageType::Stamina) {
    if (auto* manager = GameManager::GameManager::Instance()) {
      manager->LevelEvent(General::EventLevel::StaminaDownBark);
    }
  } else if (auto* knock = target.GetComponent<Player::Knockable>()) {
    knock->KO();
  }
  if (mustDisappear) StartCoroutine(Disappear());
}

engine::Routine FallingAttack::ResumeAnimator() {
  co_await engine::WaitForSeconds{timeToStop};
  if (engine::Animator* anim = animator.get()) anim->set_enabled(true);
}

engine::Routine FallingAttack::Disappear() {
  float progress = 0.0f;
  while (progress < 0.5f) {
    ++i;
    if (disappearDuration > 0.0f) progress += engine::Time::deltaTime() / disappearDuration;
    if (_hasMeshRenderer) {
      if (engine::Renderer* mesh = _meshRenderer.get()) mesh->set_enabled(!mesh->enabled());
    }
    if (i > disappearRepetitions) {
      engine::Destroy(gameObject());
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

ZG_REGISTER_COMPONENT(FallingAttack);

}  // namespace zg::_02_Scripts::Environment

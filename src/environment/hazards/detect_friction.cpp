#include "environment/hazards/detect_friction.h"

#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace zg::_02_Scripts::EventDriven {

namespace {
constexpr const char* kPlayerTag = "Player";
}

void DetectFriction::Start() {
  _colliders.clear();
  for (engine::Collider* collider : gameObject().GetComponents<engine::Collider>()) {
    _colliders.emplace_back(collider);
  }
  SetMaterial(zeroFrictionMaterial);
}

void DetectFriction::SetMaterial(const engine::PhysicsMaterial& material) {
  for (const auto& collider : _colliders) {
    if (collider && !collider->isTrigger()) collider->set_material(material);
  }
}

void DetectFriction::OnTriggerStay(engine::Collider& other) {
  if (useTrigger && other.CompareTag(kPlayerTag)) SetMaterial(defaultMaterial);
}

void DetectFriction::OnTriggerExit(engine::Collider& other) {
  if (useTrigger && other.CompareTag(kPlayerTag)) SetMaterial(zeroFrictionMaterial);
}

void DetectFriction::OnCollisionEnter(engine::Collision& collision) {
  if (useTrigger || collision.gameObject == nullptr ||
      !collision.gameObject->CompareTag(kPlayerTag)) {
    return;
  }
  if (collision.transform != nullptr &&
      collision.transform->position().y > transform().position().y) {
    SetMaterial(defaultMaterial);
  }
}

void DetectFriction::OnCollisionExit(engine::Collision& collision) {
  if (useTrigger || collision.gameObject == nullptr ||
      !collision.gameObject->CompareTag(kPlayerTag)) {
    return;
  }
  SetMaterial(zeroFrictionMaterial);
}

ZG_REGISTER_COMPONENT(DetectFriction);

}  // namespace zg::_02_Scripts::EventDriven

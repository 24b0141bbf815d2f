#include "environment/helpers/platform_collider_behaviour.h"

#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"

namespace zg::_02_Scripts::General {

void PlatformColliderBehaviour::SetTrigger(bool value) {
  for (const auto& collider : collToChange) {
    if (collider) collider->set_isTrigger(value);
  }
}

void PlatformColliderBehaviour::OnTriggerEnter(engine::Collider& other) {
  if ((layerToConsider & (1 << other.gameObject().layer())) == 0) return;
  otherRB = other.GetComponent<engine::Rigidbody>();
  if (otherRB && otherRB->velocity().y < 0.0f) SetTrigger(false);
}

void PlatformColliderBehaviour::OnCollisionExit(engine::Collision& collision) {
  if (collision.gameObject == nullptr) return;
  if ((layerToConsider & (1 << collision.gameObject->layer())) == 0) return;
  SetTrigger(true);
}

ZG_REGISTER_COMPONENT(PlatformColliderBehaviour);

}  // namespace zg::_02_Scripts::General

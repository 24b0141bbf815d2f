#include "environment/helpers/selective_collider.h"

#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"

namespace zg::_02_Scripts::General {

void SelectiveCollider::SetTrigger(bool value) {
  for (const auto& collider : colliders) {
    if (collider) collider->set_isTrigger(value);
  }
}

void SelectiveCollider::OnCollisionEnter(engine::Collision& collision) {
  if (collision.gameObject != nullptr && collision.gameObject->CompareTag(tagForTrigger)) {
    SetTrigger(true);
  }
}

void SelectiveCollider::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(tagForTrigger)) SetTrigger(false);
}

ZG_REGISTER_COMPONENT(SelectiveCollider);

}  // namespace zg::_02_Scripts::General

#include "environment/hazards/falling_platform_behaviour.h"

#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"

namespace zg::_02_Scripts::EventDriven {

void FallingPlatformBehaviour::OnCollisionEnter(engine::Collision& collision) {
  if (collision.gameObject == nullptr || !collision.gameObject->CompareTag("Player")) return;
  if (auto* body = GetComponent<engine::Rigidbody>()) body->set_isKinematic(false);
}

ZG_REGISTER_COMPONENT(FallingPlatformBehaviour);

}  // namespace zg::_02_Scripts::EventDriven

#include "environment/hazards/death_zone.h"

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "player/player_behaviour.h"

namespace zg::_02_Scripts::EventDriven {

void DeathZone::OnTriggerEnter(engine::Collider& other) {
  // Only the dog's body sends it back: its bark or another part of it reaching into the pit
  // does nothing. Any other body (a crate, with its child colliders) goes.
  engine::Rigidbody* body = other.attachedRigidbody();
  engine::GameObject& fallen = body != nullptr ? body->gameObject() : other.gameObject();
  if (other.CompareTag("Player")) {
    if (auto* player = Player::PlayerBehaviour::Instance()) player->ResetPlayer(nullptr);
    return;
  }
  if (fallen.CompareTag("Player")) return;
  engine::Destroy(fallen, kDestroyDelay);
}

ZG_REGISTER_COMPONENT(DeathZone);

}  // namespace zg::_02_Scripts::EventDriven

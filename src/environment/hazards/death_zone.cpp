#include "environment/hazards/death_zone.h"

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "player/player_behaviour.h"

namespace zg::_02_Scripts::EventDriven {

void DeathZone::OnTriggerEnter(engine::Collider& other) {
  // A part of a body (the dog's side trigger, a crate's child) stands for the whole body.
  engine::Rigidbody* body = other.attachedRigidbody();
  engine::GameObject& fallen = body != nullptr ? body->gameObject() : other.gameObject();
  if (other.CompareTag("Player") || fallen.CompareTag("Player")) {
    if (auto* player = Player::PlayerBehaviour::Instance()) player->ResetPlayer(nullptr);
    return;
  }
  engine::Destroy(fallen, kDestroyDelay);
}

ZG_REGISTER_COMPONENT(DeathZone);

}  // namespace zg::_02_Scripts::EventDriven

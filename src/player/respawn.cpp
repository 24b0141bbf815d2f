#include "player/respawn.h"

#include "common/enums.h"
#include "platform/base/log.h"
#include "platform/camera/camera_rig.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "player/player_behaviour.h"
#include "player/power_up_effects.h"
#include "shell/game_manager.h"

namespace zg::_02_Scripts::Player {

namespace {

using GameManagerType = ::zg::_02_Scripts::GameManager::GameManager;

// Puts the dog at the spot (when the zone has one), at rest: it waits there for the screen to
// open instead of sliding on with the speed it fell with.
void Place(const engine::Ref<engine::GameObject>& body,
           const engine::Ref<engine::Transform>& spot) {
  if (!body || !spot) return;
  body->transform().set_position(spot->position());
  if (auto* rigidbody = body->GetComponent<engine::Rigidbody>()) rigidbody->set_velocity({0, 0, 0});
}

// Lets the dog move again.
void Release() {
  if (PlayerBehaviour* dog = PlayerBehaviour::Instance()) dog->frozen = false;
}

}  // namespace

void Respawn::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  // A shielded dog is not hurt by a damaging pit: it bounces up and out, and keeps going.
  if (mustDamage && DogShield::IsShielded()) {
    if (engine::Rigidbody* body = other.attachedRigidbody()) {
      const engine::Vector3 v = body->velocity();
      body->set_velocity({v.x, DogShield::ActiveBounceSpeed(), v.z});
    }
    engine::Log::Infof("[Respawn] The shield bounces the dog out of '{}'", gameObject().name());
    return;
  }
  // 1. The dog stands still until it is back.
  if (PlayerBehaviour* dog = PlayerBehaviour::Instance()) dog->frozen = true;
  // 2. The heart, when this zone costs one.
  if (mustDamage) {
    if (GameManagerType* gm = GameManagerType::Instance()) {
      gm->LevelEvent(General::EventLevel::EnergyDown);
    }
  }
  // 3. Behind the screen transition: close, move, open. The object moved is the contacting
  // collider's body (the dog), so a collider on a child never leaves its body behind. The dog
  // moves again once the screen is open: a player still holding a direction would otherwise run
  // it back into the pit before seeing where it stands.
  engine::GameObject* moved = &other.gameObject();
  if (engine::Rigidbody* body = other.attachedRigidbody()) moved = &body->gameObject();
  engine::Ref<engine::GameObject> movedRef(moved);
  engine::Ref<engine::Transform> spot = respawnPosition;
  engine::CameraRig* rig = engine::CameraRig::Instance();
  if (rig == nullptr) {
    // Without a camera rig nothing would ever call back: respawn at once.
    Place(movedRef, spot);
    Release();
    return;
  }
  rig->TransitionExit([movedRef, spot] {
    Place(movedRef, spot);
    if (engine::CameraRig* current = engine::CameraRig::Instance()) {
      current->TransitionEnter([] { Release(); });
    } else {
      Release();
    }
  });
}

ZG_REGISTER_COMPONENT(Respawn);

}  // namespace zg::_02_Scripts::Player

#include "runner/hit_event.h"

#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics.h"
#include "shell/game_manager.h"

namespace zg::_02_Scripts::Runner {

namespace {
void SendHit() {
  if (auto* gm = GameManager::GameManager::Instance()) gm->LevelEvent(General::EventLevel::Hit);
}
void Hit(const engine::GameObject& other) {
  if (other.CompareTag("Player")) SendHit();
}
}  // namespace

void HitEvent::OnEnable() {
  if (hitOnEnable) SendHit();
}

void HitEvent::OnTriggerEnter(engine::Collider& other) {
  Hit(other.gameObject());
}

void HitEvent::OnCollisionEnter(engine::Collision& collision) {
  if (collision.collider != nullptr) Hit(collision.collider->gameObject());
}

ZG_REGISTER_COMPONENT(HitEvent);

}  // namespace zg::_02_Scripts::Runner

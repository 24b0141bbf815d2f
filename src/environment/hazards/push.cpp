#include "environment/hazards/push.h"

#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "player/player_behaviour.h"
#include "shell/sound_manager.h"

namespace zg::_02_Scripts::EventDriven {

void Push::OnCollisionEnter(engine::Collision& collision) {
  if (collision.gameObject == nullptr || !collision.gameObject->CompareTag("Player")) return;
  if (auto* sound = GameManager::SoundManager::Instance()) sound->PlayEffect("trampolin", false);
  auto* player = Player::PlayerBehaviour::Instance();
  if (player == nullptr) return;
  if (engine::Animator* animator = anim.get()) {
    if (animator->GetBool("activated")) {
      animator->Play("Activated", 0.0f);
    } else {
      animator->SetBool("activated", true);
    }
  }
  // Only a landing launches: the dog running into the trampoline's side is not thrown.
  if (collision.transform != nullptr &&
      collision.transform->position().y > transform().position().y) {
    player->TrampolineJump(pushVelocity);
  }
}

ZG_REGISTER_COMPONENT(Push);

}  // namespace zg::_02_Scripts::EventDriven

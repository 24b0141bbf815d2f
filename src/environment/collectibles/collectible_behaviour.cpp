#include "environment/collectibles/collectible_behaviour.h"

#include <stdexcept>
#include <string>

#include "environment/collectibles/collect_bone_ui.h"
#include "environment/collectibles/i_magnet_target.h"
#include "environment/collectibles/linked_collectibles_manager.h"
#include "environment/collectibles/spawn_helpers.h"
#include "environment/helpers/destroy_on_time.h"
#include "pieces/component_link.h"
#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/rendering/particles.h"
#include "player/player_behaviour.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"

namespace zg::_02_Scripts::Collectibles {

namespace {

// The pick-up sound of a collectible type: an empty name plays nothing.
std::string SoundOf(General::CollectibleType type) {
  switch (type) {
    case General::CollectibleType::Bone:
      return "bonePick";
    case General::CollectibleType::Coin:
      return "coin";
    case General::CollectibleType::HotAirBalloon:
    case General::CollectibleType::Magnet:
      return "";
  }
  throw std::out_of_range("CollectibleType " + std::to_string(static_cast<int>(type)) +
                          " is out of range");
}

}  // namespace

void CollectibleBehaviour::Awake() {
  if (auto* manager = GameManager::GameManager::Instance()) {
    _modeGame = manager->getCurrentModeGame();
  }
}

void CollectibleBehaviour::OnEnable() {
  // A reusable collectible (a runner section's) is in play again each time it is shown.
  if (disabledToCollected) _taken = false;
  if (_rememberCollected && collected) ReplaceElement();
}

void CollectibleBehaviour::Start() {
  gameManager = GameManager::GameManager::Instance();
  meshRend = gameObject().GetComponentInChildren<engine::Renderer>();
}

void CollectibleBehaviour::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag(kPlayerTag)) {
    Collect();
  } else if (other.CompareTag(kMagnetTag)) {
    forceCollision = true;
  }
}

void CollectibleBehaviour::FixedUpdate() {
  if (!forceCollision || _taken) return;
  engine::Transform* player = PlayerTransform();
  if (player == nullptr) return;
  const float t = engine::Time::fixedDeltaTime() * kMagnetPull;
  const engine::Vector3 here = transform().position();
  transform().set_position(here + (player->position() - here) * t);
}

engine::Transform* CollectibleBehaviour::PlayerTransform() const {
  if (_modeGame == ModeGame::Story) {
    auto* dog = Player::PlayerBehaviour::Instance();
    return dog != nullptr ? &dog->transform() : nullptr;
  }
  // The runner's player: the object tagged "Player" with a live magnet target (its dog).
  for (engine::GameObject* candidate : engine::GameObject::FindGameObjectsWithTag(kPlayerTag)) {
    if (candidate->GetComponent<IMagnetTarget>() != nullptr) {
      return &candidate->transform();
    }
  }
  return nullptr;
}

void CollectibleBehaviour::Collect() {
  // A pick-up counts once: a second contact before the object is gone changes nothing.
  if (_taken) return;
  _taken = true;
  if (isLinked && linkedManager) linkedManager->RemoveCollectible(&gameObject(), this);
  if (destroyManager && meshRend) {
    std::erase_if(destroyManager->meshRenderers,
                  [this](const engine::Ref<engine::Renderer>& r) { return r == meshRend; });
  }
  GameManager::GameManager* manager = gameManager.get();
  if (collectedObject) {
    engine::GameObject* copy = Spawn::SpawnAt(collectedObject, transform().position());
    if (copy != nullptr) {
      if (auto* ui = copy->GetComponent<BonesBehaviour::CollectBoneUI>()) {
        ui->SetEvent(eventName, value);
      }
      // A copy template stored inactive (so that it does not look for the counter on its own)
      // starts its flight now that it knows what to report.
      if (!copy->activeSelf()) copy->SetActive(true);
    }
    if (_rememberCollected && manager != nullptr) manager->LevelEventID(eventName, idElement);
    time = 0.0f;
    if (countOnCollect && manager != nullptr) manager->LevelEvent(eventName);
  } else if (manager != nullptr) {
    for (int i = 0; i < value; ++i) {
      if (_rememberCollected) {
        manager->LevelEventID(eventName, idElement);
      } else {
        manager->LevelEvent(eventName);
      }
    }
  }
  if (!disabledToCollected && !_removing) {
    _removing = true;
    LeavePlay();
    engine::Destroy(gameObject(), time);
  }
  if (isLinked && isLeader) return;
  try {
    PlayPickUpSound();
  } catch (const std::out_of_range& error) {
    engine::Log::Error(std::string("CollectibleBehaviour on '") + gameObject().name() +
                       "': " + error.what());
    return;
  }
  if (disabledToCollected) gameObject().SetActive(false);
}

void CollectibleBehaviour::LeavePlay() {
  // Until it is destroyed `time` seconds later the object is neither seen nor touched; its
  // particles (a pick-up sparkle) play on.
  for (engine::Collider* collider : gameObject().GetComponentsInChildren<engine::Collider>(true)) {
    collider->set_enabled(false);
  }
  for (engine::Renderer* renderer : gameObject().GetComponentsInChildren<engine::Renderer>(true)) {
    if (dynamic_cast<engine::ParticleSystem*>(renderer) == nullptr) renderer->set_enabled(false);
  }
}

void CollectibleBehaviour::PlayPickUpSound() {
  const std::string sound = SoundOf(type);
  auto* manager = GameManager::SoundManager::Instance();
  if (manager == nullptr) {
    engine::Log::Warning("Unable to find Sound Manager (no SoundManager instance)");
    return;
  }
  manager->PlayEffect(sound, false);
}

void CollectibleBehaviour::ReplaceElement() {
  Spawn::SpawnAt(replaceElement, transform().position());
  if (disabledToCollected) {
    gameObject().SetActive(false);
  } else {
    _removing = true;
    engine::Destroy(gameObject());
  }
}

ZG_REGISTER_COMPONENT(CollectibleBehaviour);

}  // namespace zg::_02_Scripts::Collectibles

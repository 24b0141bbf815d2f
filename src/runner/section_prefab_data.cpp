/*
 * Places and renews one track section and tells listeners when the player enters it. Listeners
 * come in through AddListener and are called from the trigger with the indexId held at that
 * moment. ResetElements draws from the shared RunnerRandom sequence, so the number of elements
 * rolled here shifts the rolls made later elsewhere.
 */
#include "runner/section_prefab_data.h"

#include <utility>

#include "environment/collectibles/collectible_behaviour.h"
#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "runner/letter_runner_spawner.h"
#include "runner/runner_event_manager.h"
#include "runner/runner_random.h"

namespace zg::_02_Scripts::Runner {

void PlayerEnterSectionEvent::AddListener(Handler handler, engine::Component* owner) {
  if (!handler) return;
  // The flag records that an owner was given. An owner that has been destroyed and one that was
  // never set both test false, and only the flag tells them apart.
  handlers_.push_back({std::move(handler), owner, owner != nullptr});
}

void PlayerEnterSectionEvent::Invoke(int index) {
  std::erase_if(handlers_, [](const Entry& e) { return e.owned && !e.owner; });
  // A handler places sections, which never adds handlers to this one; copy all the same.
  const auto handlers = handlers_;
  for (const auto& entry : handlers) {
    // Tested again because an earlier handler in this loop may have destroyed this one's owner.
    if (!entry.owned || entry.owner) entry.handler(index);
  }
}

void SectionPrefabData::Start() {
  RunnerEventManager::AddInvoker(*this);
}

void SectionPrefabData::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag(kPlayerTag)) playerEnterSectionEvent_.Invoke(indexId);
}

engine::GameObject* SectionPrefabData::GetParent() const {
  engine::Transform* parent = transform().parent();
  return parent != nullptr ? &parent->gameObject() : &gameObject();
}

void SectionPrefabData::Init(const engine::Transform& leftNeighbourEnd) {
  if (!begin) {
    engine::Log::Error("[SectionPrefabData] " + GetParent()->name() + " has no begin marker");
    return;
  }
  // Both positions are in world space. With the neighbour's end at x 30 and begin at x 12, the
  // root moves by 18, wherever its own origin lies.
  const engine::Vector3 offset = leftNeighbourEnd.position() - begin->position();
  GetParent()->transform().Translate(offset);
}

void SectionPrefabData::ResetElements() {
  for (const auto& collectible : collectables) {
    if (collectible) collectible->gameObject().SetActive(true);
  }
  for (const RunnerElement& element : runnerElements) {
    if (!element.element) continue;
    const int roll = RunnerRandom::Range(0, 100);
    // Stays when the roll is at or below the probability: with 40, a roll of 40 shows the element
    // and 41 hides it. At 100 it is shown on each placement.
    if (element.probability < roll) {
      element.element->SetActive(false);
      continue;
    }
    element.element->SetActive(true);
    if (element.isLetter && element.spawner) {
      // The controller is handed over before the reset, so resetElement runs with the one written
      // for this placement.
      element.spawner->SetRunnerLevelController(levelController.get());
      element.spawner->resetElement();
    }
  }
}

engine::Transform* SectionPrefabData::GetLastRespawnPoint(float playerX) const {
  engine::Transform* best = nullptr;
  float bestX = 0.0f;
  for (const auto& marker : respawnzones) {
    if (!marker) continue;
    const float x = marker->position().x;
    // Markers may be listed in any order. With markers at 5, 20 and 12 and the player at 15, 20
    // lies ahead and is skipped, and 12 beats 5. The result is null when no marker is at or behind
    // the player.
    if (x > playerX) continue;
    if (best == nullptr || x > bestX) {
      best = marker.get();
      bestX = x;
    }
  }
  return best;
}

engine::Transform* SectionPrefabData::GetLastRespawnPoint() const {
  const engine::GameObject* player = engine::GameObject::FindWithTag(kPlayerTag);
  if (player == nullptr) return nullptr;
  return GetLastRespawnPoint(player->transform().position().x);
}

void SectionPrefabData::AddListener(PlayerEnterSectionEvent::Handler handler,
                                    engine::Component* owner) {
  playerEnterSectionEvent_.AddListener(std::move(handler), owner);
}

ZG_REGISTER_COMPONENT(SectionPrefabData);
ZG_REGISTER_COMPONENT(SectionPrefabContainer);

}  // namespace zg::_02_Scripts::Runner

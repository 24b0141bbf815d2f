#include "environment/collectibles/linked_collectibles_manager.h"

#include <algorithm>

#include "environment/collectibles/collectible_behaviour.h"
#include "environment/spawners/spawn_on_trigger.h"
#include "pieces/component_link.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"

namespace zg::_02_Scripts::Collectibles::BonesBehaviour {

void LinkedCollectiblesManager::Start() {
  for (const auto& member : collectibles) {
    if (!member) continue;
    if (auto* c = member->GetComponent<CollectibleBehaviour>()) c->linkedManager = this;
  }
}

void LinkedCollectiblesManager::RemoveCollectible(engine::GameObject* item,
                                                  CollectibleBehaviour* behaviour) {
  const auto before = collectibles.size();
  std::erase_if(collectibles, [item](const engine::Ref<engine::GameObject>& member) {
    return member.get() == item;
  });
  // A second contact with a member already taken changes nothing.
  if (collectibles.size() == before) return;
  const bool isLeader = behaviour != nullptr && behaviour->isLeader;
  if (isLeader && !collectibles.empty()) {
    for (const auto& member : collectibles) {
      if (!member) continue;
      if (auto* body = member->GetComponent<engine::Rigidbody>()) body->set_isKinematic(false);
    }
    if (failEffectSource) failEffectSource->Play();
  } else if (!isLeader && collectibles.size() == 1 && leader) {
    if (auto* spawn = leader->GetComponent<EventDriven::SpawnOnTrigger>()) spawn->hasPrize = true;
  }
  if (collectibles.empty()) {
    if (spawnsPrize) spawnNow = true;
    if (stopAudioSourceOnPrize && effects) effects->Stop();
    for (const auto& target : focusCameraTargets) {
      if (target) target->SetActive(false);
    }
  }
}

void LinkedCollectiblesManager::FixedUpdate() {
  if (!spawnNow) return;
  _timeCounter += engine::Time::fixedDeltaTime();
  if (_timeCounter < timeToWait) return;
  spawnNow = false;
  _timeCounter = 0.0f;
  if (isBone) Enemies::Link::PlayEffect("BigBonePrize");
  if (prize) {
    if (prizePosition) prize->transform().set_position(prizePosition->position());
    prize->SetActive(true);
  }
}

ZG_REGISTER_COMPONENT(LinkedCollectiblesManager);

}  // namespace zg::_02_Scripts::Collectibles::BonesBehaviour

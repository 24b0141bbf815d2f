#include "environment/spawners/spawn_on_trigger.h"

#include "environment/collectibles/spawn_helpers.h"
#include "environment/spawners/spawner.h"
#include "pieces/component_link.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace zg::_02_Scripts::EventDriven {

void SpawnOnTrigger::Start() {
  if (!spawnTransform) spawnTransform = &transform();
}

bool SpawnOnTrigger::Counts(const engine::Collider& other) const {
  return tagToConsider.empty() || other.CompareTag(tagToConsider);
}

void SpawnOnTrigger::RemoveOnce() {
  if (_removing) return;
  _removing = true;
  engine::Destroy(gameObject());
}

void SpawnOnTrigger::OnTriggerEnter(engine::Collider& other) {
  if (detectionType != General::DetectionType::OnEnter || _removing || !Counts(other)) return;
  if (!hasPrize) {
    Enemies::Link::PlayEffect("CollectWrongBoneFirst");
    return;
  }
  if (isBigBone) Enemies::Link::PlayEffect("BigBonePrizeCollected");
  const engine::Vector3 at = spawnTransform ? spawnTransform->position() : transform().position();
  engine::GameObject* prize = Collectibles::Spawn::SpawnAt(objectToSpawn, at);
  _spawned = prize;
  if (prize != nullptr && hasCollectedEvent) {
    if (auto* spawner = prize->GetComponent<Environment::Spawner>()) {
      spawner->hasCollectedEvent = hasCollectedEvent;
      spawner->eventLevel = eventLevel;
      spawner->value = value;
    }
  }
  if (oneShot) RemoveOnce();
}

void SpawnOnTrigger::OnTriggerStay(engine::Collider& other) {
  if (detectionType == General::DetectionType::OnStay && oneShot && Counts(other)) RemoveOnce();
}

void SpawnOnTrigger::OnTriggerExit(engine::Collider& other) {
  if (detectionType == General::DetectionType::OnExit && oneShot && Counts(other)) RemoveOnce();
}

ZG_REGISTER_COMPONENT(SpawnOnTrigger);

}  // namespace zg::_02_Scripts::EventDriven

#include "environment/spawners/spawn_on_event.h"

#include "environment/collectibles/spawn_helpers.h"
#include "environment/helpers/destroy_on_time.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace zg::_02_Scripts::EventDriven {

void SpawnOnEvent::Start() {
  _destroyOnTime = GetComponent<DestroyOnTime>();
}

bool SpawnOnEvent::OnLayer(const engine::GameObject& object) const {
  const int layer = object.layer();
  return layer >= 0 && layer < 32 && (collisionLayer & (1 << layer)) != 0;
}

void SpawnOnEvent::OnTriggerEnter(engine::Collider& other) {
  OnTriggerStay(other);
}

void SpawnOnEvent::OnTriggerStay(engine::Collider& other) {
  if (triggerType == General::EventTriggerType::Trigger && OnLayer(other.gameObject())) Arm();
}

void SpawnOnEvent::OnCollisionEnter(engine::Collision& collision) {
  if (triggerType != General::EventTriggerType::Collision || collision.collider == nullptr) return;
  if (OnLayer(collision.collider->gameObject())) Arm();
}

void SpawnOnEvent::Arm() {
  // Later contacts while a spawn waits would only wait for the same single spawn.
  if (i != 0 || _armed) return;
  _armed = true;
  StartCoroutine(SpawnAfterWait());
}

engine::Routine SpawnOnEvent::SpawnAfterWait() {
  co_await engine::WaitForSeconds{timeToSpawn};
  _armed = false;
  if (i != 0) co_return;
  i = 1;
  if (existingSpawned) {
    existingSpawned->gameObject().SetActive(true);
  } else {
    const engine::Vector3 at = spawnPos ? spawnPos->position() : transform().position();
    Collectibles::Spawn::SpawnAt(objectToSpawn, at);
  }
  if (selfDisappear) {
    if (_destroyOnTime) _destroyOnTime->DisappearOnTime();
  } else if (selfDestruct) {
    engine::Destroy(gameObject());
  } else if (selfHide) {
    gameObject().SetActive(false);
  }
}

ZG_REGISTER_COMPONENT(SpawnOnEvent);

}  // namespace zg::_02_Scripts::EventDriven

#include "environment/spawners/spawner.h"

#include "pieces/configuration_error.h"
#include "platform/base/random.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/scene_loader.h"
#include "platform/physics/rigidbody.h"
#include "platform/rendering/renderer.h"

namespace zg::_02_Scripts::Environment {

void Spawner::OnEnable() {
  // The spawner's own picture marks it in the editor's view of a level, not in play.
  if (auto* mesh = GetComponent<engine::Renderer>()) mesh->set_enabled(false);
  for (General::SpawnedObjectsPool& pool : pools) {
    if (pool.objectsList.empty() && pool.objectsParent) {
      for (engine::Transform* child : pool.objectsParent->children()) {
        pool.objectsList.emplace_back(&child->gameObject());
      }
    }
    if (pool.objectsList.empty()) {
      ReportConfigurationError(*this, "Spawner", kEmptyPool);
      _stopped = true;
      return;
    }
    if (pool.spawnedObjectScripts.empty()) {
      for (const auto& object : pool.objectsList) {
        pool.spawnedObjectScripts.emplace_back(object ? object->GetComponent<SpawnedObject>()
                                                      : nullptr);
      }
    }
  }
}

void Spawner::Start() {
  _collisionDetector = GetComponent<DetectCollision>();
  _spawnPoint = transform().position();
  if (!spawnPointsParent) return;
  for (engine::Transform* child : spawnPointsParent->children()) {
    if (!child->gameObject().activeSelf()) continue;
    _possibleSpawnPoints.emplace_back(child);
    _collisionDetectors.emplace_back(child->gameObject().GetComponent<DetectCollision>());
  }
}

void Spawner::FixedUpdate() {
  if (!activate || _stopped) return;
  if (hasLimit) activate = _counter < amount;
  SpawningStep();
  if (mustDestroy && !_destroyScheduled) {
    _destroyScheduled = true;
    StopAllCoroutines();
    engine::Destroy(gameObject(), destroyTime);
  }
}

bool Spawner::ChooseSpawnPoint() {
  const int count = static_cast<int>(_possibleSpawnPoints.size());
  for (int attempt = 0; attempt < count; ++attempt) {
    const int index = engine::Random::Range(0, count - 1);
    const auto i = static_cast<std::size_t>(index);
    const DetectCollision* detector = _collisionDetectors[i].get();
    if (detector != nullptr && detector->collided) continue;
    if (const engine::Transform* point = _possibleSpawnPoints[i].get()) {
      _spawnPoint = point->position();
      return true;
    }
  }
  return false;
}

void Spawner::SpawningStep() {
  const float step = engine::Time::fixedDeltaTime();
  _timeCounter += step;
  if (_timeCounter <= spawnInterval) return;
  _timeCounter = 0.0f;
  _collided = _collisionDetector && _collisionDetector->collided;
  if (randomSpawnPoint && !_possibleSpawnPoints.empty()) _collided = !ChooseSpawnPoint();
  if (_collided) {
    _retryTimeCounter += step;
    if (_retryTimeCounter <= retryTime) return;
    _retryTimeCounter = 0.0f;
  }
  SpawnOne();
}

void Spawner::SpawnOne() {
  if (spawnEffect) spawnEffect->Play();
  if (pools.empty()) return;
  const int last = static_cast<int>(pools.size()) - 1;
  General::SpawnedObjectsPool& pool =
      pools[static_cast<std::size_t>(last == 0 ? 0 : engine::Random::Range(0, last))];
  engine::GameObject* object = nullptr;
  SpawnedObject* script = nullptr;
  for (std::size_t i = 0; i < pool.objectsList.size(); ++i) {
    engine::GameObject* candidate = pool.objectsList[i].get();
    if (candidate == nullptr || candidate->activeInHierarchy()) continue;
    object = candidate;
    script = i < pool.spawnedObjectScripts.size() ? pool.spawnedObjectScripts[i].get() : nullptr;
    break;
  }
  if (object == nullptr) {
    // Every pooled object is in use: a copy of the base object joins the first pool.
    if (!baseSpawnObject) return;
    object =
        engine::Instantiate(*baseSpawnObject, _spawnPoint, baseSpawnObject->transform().rotation());
    if (object == nullptr) return;
    object->SetActive(false);
    script = object->GetComponent<SpawnedObject>();
    pools.front().objectsList.emplace_back(object);
    pools.front().spawnedObjectScripts.emplace_back(script);
  }
  object->transform().set_position(_spawnPoint);
  if (auto* body = object->GetComponentInChildren<engine::Rigidbody>(true)) {
    body->set_velocity(engine::Vector3{0.0f});
    body->set_angularVelocity(engine::Vector3{0.0f});
  }
  if (script != nullptr) script->ResetPiecesPos();
  object->SetActive(true);
  _objectToSpawn = object;
  if (script != nullptr) {
    if (hasCollectedEvent) script->SetBoneEvent(eventLevel, value);
    if (movesOnAxis) script->ConfigureMoveOnAxis(moveForce, maxSpeed, totalLife);
  }
  ++_counter;
}

ZG_REGISTER_COMPONENT(Spawner);

}  // namespace zg::_02_Scripts::Environment

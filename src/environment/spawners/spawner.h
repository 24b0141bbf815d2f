// Spawner: hands out pooled objects at intervals (falling crates, a fountain of bones).
//
// While `activate` is set, every physics step adds to a timer; each time it passes
// spawnInterval one object is taken from a pool (a random one of `pools`): the first object
// that is not active. It is moved to the spawn point, its first body is stopped, its pieces are
// put back (SpawnedObject::ResetPiecesPos) and it is activated; then it gets the level event
// for its flying copy (hasCollectedEvent) and the push of its on-axis mover (movesOnAxis).
// When every pooled object is in use a copy of baseSpawnObject is made at the spawn point with
// the base object's rotation, joins the first pool and is handed out the same way.
//
// The spawn point is the spawner's own position, or with randomSpawnPoint one of the active
// children of spawnPointsParent chosen at random, each watched by its DetectCollision: an
// occupied point is tried again (as many tries as there are points). When every try met an
// occupied point (or, without spawn points, the spawner's own DetectCollision reports one) the
// attempt is blocked: blocked attempts add one physics step each to a patience counter, and
// once it passes retryTime the object is spawned anyway, at the point used last.
//
// With hasLimit spawning stops after `amount` objects (the step that switches it off still
// spawns). With mustDestroy the spawner removes itself destroyTime seconds after its first
// active step: a spawner that is to spawn needs a spawnInterval shorter than destroyTime, or
// mustDestroy off. A pool with no objects is the configuration error "Objects list in pool is
// empty" and stops the spawner.
#pragma once

#include <vector>

#include "common/enums.h"
#include "environment/spawners/detect_collision.h"
#include "environment/spawners/spawned_object.h"
#include "environment/spawners/spawned_objects_pool.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"
#include "platform/rendering/particles.h"

namespace zg::_02_Scripts::Environment {

class Spawner : public engine::Component {
 public:
  using EventLevel = General::EventLevel;

  static constexpr const char* kEmptyPool = "Objects list in pool is empty";

  bool activate = false;
  bool hasLimit = false;
  int amount = 0;
  float destroyTime = 2.0f;  // seconds, with mustDestroy
  bool hasCollectedEvent = false;
  EventLevel eventLevel = EventLevel::CollectCoin;
  int value = 0;
  bool movesOnAxis = false;
  float maxSpeed = 5.0f;
  float moveForce = 35.0f;
  float totalLife = 10.0f;
  bool mustDestroy = true;
  float retryTime = 1.0f;
  engine::Ref<engine::GameObject> baseSpawnObject;
  std::vector<General::SpawnedObjectsPool> pools;
  bool randomSpawnPoint = false;
  engine::Ref<engine::ParticleSystem> spawnEffect;
  float spawnInterval = 5.0f;  // seconds
  engine::Ref<engine::Transform> spawnPointsParent;

  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;

  // True once `amount` objects have been spawned.
  bool SpawningEnded() const { return _counter >= amount; }

  // State for other components and tests.
  int spawned() const { return _counter; }
  bool stoppedByError() const { return _stopped; }
  engine::Vector3 spawnPoint() const { return _spawnPoint; }
  engine::GameObject* lastSpawned() const { return _objectToSpawn.get(); }

  template <class F>
  static void Reflect(F& f) {
    f.Field("activate", &Spawner::activate);
    f.Field("hasLimit", &Spawner::hasLimit);
    f.Field("amount", &Spawner::amount);
    f.Field("destroyTime", &Spawner::destroyTime);
    f.Field("hasCollectedEvent", &Spawner::hasCollectedEvent);
    f.Field("eventLevel", &Spawner::eventLevel);
    f.Field("value", &Spawner::value);
    f.Field("movesOnAxis", &Spawner::movesOnAxis);
    f.Field("maxSpeed", &Spawner::maxSpeed);
    f.Field("moveForce", &Spawner::moveForce);
    f.Field("totalLife", &Spawner::totalLife);
    f.Field("mustDestroy", &Spawner::mustDestroy);
    f.Field("retryTime", &Spawner::retryTime);
    f.Field("baseSpawnObject", &Spawner::baseSpawnObject);
    f.Field("pools", &Spawner::pools);
    f.Field("randomSpawnPoint", &Spawner::randomSpawnPoint);
    f.Field("spawnEffect", &Spawner::spawnEffect);
    f.Field("spawnInterval", &Spawner::spawnInterval);
    f.Field("spawnPointsParent", &Spawner::spawnPointsParent);
  }

 private:
  void SpawningStep();
  bool ChooseSpawnPoint();
  void SpawnOne();

  int _counter = 0;
  std::vector<engine::Ref<DetectCollision>> _collisionDetectors;  // one per spawn point
  engine::Ref<DetectCollision> _collisionDetector;
  engine::Ref<engine::GameObject> _objectToSpawn;
  std::vector<engine::Ref<engine::Transform>> _possibleSpawnPoints;
  engine::Vector3 _spawnPoint{0.0f};
  float _timeCounter = 0.0f;
  float _retryTimeCounter = 0.0f;
  bool _collided = false;
  bool _stopped = false;
  bool _destroyScheduled = false;
};

}  // namespace zg::_02_Scripts::Environment

// SpawnOnEvent: shows one object when something lands on it or enters it. With triggerType
// Trigger every physics step of a trigger contact with an object on collisionLayer arms the
// spawn, with Collision the start of a solid collision does; timeToSpawn seconds after the
// first arming it activates existingSpawned (an inactive object of the scene) or, without one,
// creates objectToSpawn at spawnPos (or here) with the template's rotation. It spawns once per
// life. Then it goes: with selfDisappear it advances its DestroyOnTime by one blinking step,
// otherwise it is destroyed (selfDestruct) or deactivated (selfHide).
#pragma once

#include "common/enums.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/routine.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace zg::_02_Scripts::EventDriven {

class DestroyOnTime;

class SpawnOnEvent : public engine::Component {
 public:
  bool selfDestruct = false;
  bool selfHide = false;
  bool selfDisappear = false;
  General::EventTriggerType triggerType = General::EventTriggerType::Trigger;
  engine::TemplateRef objectToSpawn;
  int collisionLayer = 0;  // layer mask
  engine::Ref<engine::Transform> existingSpawned;
  float timeToSpawn = 0.0f;  // seconds
  engine::Ref<engine::Transform> spawnPos;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnCollisionEnter(engine::Collision& collision) override;

  bool spawnedOnce() const { return i != 0; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("selfDestruct", &SpawnOnEvent::selfDestruct);
    f.Field("selfHide", &SpawnOnEvent::selfHide);
    f.Field("selfDisappear", &SpawnOnEvent::selfDisappear);
    f.Field("triggerType", &SpawnOnEvent::triggerType);
    f.Field("objectToSpawn", &SpawnOnEvent::objectToSpawn);
    f.Field("collisionLayer", &SpawnOnEvent::collisionLayer);
    f.Field("existingSpawned", &SpawnOnEvent::existingSpawned);
    f.Field("timeToSpawn", &SpawnOnEvent::timeToSpawn);
    f.Field("spawnPos", &SpawnOnEvent::spawnPos);
  }

 private:
  bool OnLayer(const engine::GameObject& object) const;
  void Arm();
  engine::Routine SpawnAfterWait();

  int i = 0;            // 1 once spawned
  bool _armed = false;  // a spawn is waiting
  engine::Ref<DestroyOnTime> _destroyOnTime;
};

}  // namespace zg::_02_Scripts::EventDriven

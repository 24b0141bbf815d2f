// SpawnOnTrigger: creates one object when the dog's body touches it; the end piece of a bone
// chain (LinkedCollectiblesManager sets hasPrize when only the leader is left). With
// detectionType OnEnter: holding the prize, it plays "BigBonePrizeCollected" (isBigBone),
// creates objectToSpawn at spawnTransform (its own when not set) with the template's rotation,
// hands a Spawner on the new object its level event (hasCollectedEvent, eventLevel, value) and,
// with oneShot, removes itself; without the prize it only plays "CollectWrongBoneFirst". With
// OnStay or OnExit and oneShot it is removed while the contact goes on or when it ends, and
// nothing is created.
//
// Contacts count only from colliders whose own object has the tag tagToConsider ("Player":
// the dog's body, not its bark); an empty tag lets every contact count.
#pragma once

#include <string>

#include "common/enums.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

namespace zg::_02_Scripts::EventDriven {

class SpawnOnTrigger : public engine::Component {
 public:
  General::DetectionType detectionType = General::DetectionType::OnEnter;
  engine::TemplateRef objectToSpawn;
  engine::Ref<engine::Transform> spawnTransform;
  bool oneShot = false;
  bool hasCollectedEvent = false;
  General::EventLevel eventLevel = General::EventLevel::CollectCoin;
  int value = 0;
  bool isBigBone = false;
  bool hasPrize = false;  // set by a bone chain
  std::string tagToConsider = "Player";

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The object made by the last prize, if it is still there.
  engine::GameObject* spawnedPrize() const { return _spawned.get(); }

  template <class F>
  static void Reflect(F& f) {
    f.Field("detectionType", &SpawnOnTrigger::detectionType);
    f.Field("objectToSpawn", &SpawnOnTrigger::objectToSpawn);
    f.Field("spawnTransform", &SpawnOnTrigger::spawnTransform);
    f.Field("oneShot", &SpawnOnTrigger::oneShot);
    f.Field("hasCollectedEvent", &SpawnOnTrigger::hasCollectedEvent);
    f.Field("eventLevel", &SpawnOnTrigger::eventLevel);
    f.Field("value", &SpawnOnTrigger::value);
    f.Field("isBigBone", &SpawnOnTrigger::isBigBone);
    f.Field("hasPrize", &SpawnOnTrigger::hasPrize);
    f.Field("tagToConsider", &SpawnOnTrigger::tagToConsider);
  }

 private:
  bool Counts(const engine::Collider& other) const;
  void RemoveOnce();

  engine::Ref<engine::GameObject> _spawned;
  bool _removing = false;
};

}  // namespace zg::_02_Scripts::EventDriven

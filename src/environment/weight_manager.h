// Sums the masses of the bodies standing on a platform, for the balances
// (CoordinatedPlatformsManager) and the weight rules of triggered actions. Sits next to a
// trigger collider that covers the platform's top.
//
// A collider counts when tagsToConsider is empty or holds its tag, tagsToIgnore is empty or
// does not hold its tag, and it belongs to a rigid body. Each counted collider adds its body's
// mass once; leaving the trigger (or NotifyCollisionEnded, for a body that vanished inside it)
// takes it off again, never below 0.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"

namespace zg::_02_Scripts::Environment {

class WeightManager : public engine::Component {
 public:
  float currentWeight = 0.0f;                       // the summed mass
  std::vector<std::string> tagsToConsider;          // empty: every tag
  std::vector<std::string> tagsToIgnore;            // empty: none
  engine::Ref<engine::Collider> detectionCollider;  // optional: the volume examined on demand

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // `other` has left without an exit contact (it was removed or deactivated).
  void NotifyCollisionEnded(engine::Collider& other);
  // Examines detectionCollider's bounds now and counts every valid collider found there
  // (up to 10); with none valid, the weight becomes 0 and nothing stays counted.
  void ForceCollisionDetection();

  // The colliders counted now (for tests and tools).
  const std::vector<engine::Ref<engine::Collider>>& considered() const { return weightsConsidered; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("currentWeight", &WeightManager::currentWeight);
    f.Field("tagsToConsider", &WeightManager::tagsToConsider);
    f.Field("tagsToIgnore", &WeightManager::tagsToIgnore);
    f.Field("detectionCollider", &WeightManager::detectionCollider);
    f.Method("ForceCollisionDetection", &WeightManager::ForceCollisionDetection);
  }

 private:
  bool IsValid(const engine::Collider& other) const;
  bool IsCounted(const engine::Collider& other) const;
  void Add(engine::Collider& other);
  void Remove(engine::Collider& other);

  std::vector<engine::Ref<engine::Collider>> weightsConsidered;
};

}  // namespace zg::_02_Scripts::Environment

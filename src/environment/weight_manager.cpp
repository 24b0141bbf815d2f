#include "environment/weight_manager.h"

#include <algorithm>

#include "platform/core/component_registry.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace zg::_02_Scripts::Environment {

namespace {
constexpr std::size_t kMaxDetected = 10;

bool Holds(const std::vector<std::string>& tags, const std::string& tag) {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}
}  // namespace

bool WeightManager::IsValid(const engine::Collider& other) const {
  if (!tagsToConsider.empty() && !Holds(tagsToConsider, other.tag())) return false;
  if (!tagsToIgnore.empty() && Holds(tagsToIgnore, other.tag())) return false;
  const engine::Rigidbody* body = other.attachedRigidbody();
  if (body == nullptr) return false;
  // The platform never weighs itself: its own colliders (and the detection volume, a trigger
  // on its body) are found by the overlap test too.
  const engine::Rigidbody* own = GetComponentInParent<engine::Rigidbody>();
  return body != own;
}

bool WeightManager::IsCounted(const engine::Collider& other) const {
  return std::any_of(weightsConsidered.begin(), weightsConsidered.end(),
                     [&](const auto& counted) { return counted.get() == &other; });
}

void WeightManager::Add(engine::Collider& other) {
  if (!IsValid(other) || IsCounted(other)) return;
  currentWeight += other.attachedRigidbody()->mass();
  weightsConsidered.emplace_back(&other);
}

void WeightManager::Remove(engine::Collider& other) {
  if (!IsValid(other) || !IsCounted(other)) return;
  currentWeight = std::max(0.0f, currentWeight - other.attachedRigidbody()->mass());
  std::erase_if(weightsConsidered, [&](const auto& counted) { return counted.get() == &other; });
}

void WeightManager::OnTriggerEnter(engine::Collider& other) {
  Add(other);
}

void WeightManager::OnTriggerExit(engine::Collider& other) {
  Remove(other);
}

void WeightManager::NotifyCollisionEnded(engine::Collider& other) {
  Remove(other);
}

void WeightManager::ForceCollisionDetection() {
  if (!detectionCollider) return;
  const engine::Bounds bounds = detectionCollider->bounds();
  std::vector<engine::Collider*> found = engine::Physics::OverlapBox(bounds.center, bounds.extents);
  if (found.size() > kMaxDetected) found.resize(kMaxDetected);
  bool anyValid = false;
  for (engine::Collider* collider : found) {
    if (collider == nullptr || !IsValid(*collider)) continue;
    anyValid = true;
    Add(*collider);
  }
  if (!anyValid) {
    currentWeight = 0.0f;
    weightsConsidered.clear();
  }
}

ZG_REGISTER_COMPONENT(WeightManager);

}  // namespace zg::_02_Scripts::Environment

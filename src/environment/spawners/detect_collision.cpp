#include "environment/spawners/detect_collision.h"

#include <algorithm>

#include "environment/spawners/spawner.h"
#include "platform/core/component_registry.h"

namespace zg::_02_Scripts::Environment {

bool DetectCollision::Considered(const engine::Collider& other) const {
  return std::any_of(collidedTag.begin(), collidedTag.end(),
                     [&other](const std::string& tag) { return other.CompareTag(tag); });
}

void DetectCollision::OnTriggerEnter(engine::Collider& other) {
  if (!Considered(other)) return;
  if (std::any_of(collidersConsidered.begin(), collidersConsidered.end(),
                  [&other](const auto& c) { return c.get() == &other; })) {
    return;
  }
  collided = true;
  collidersConsidered.emplace_back(&other);
}

void DetectCollision::OnTriggerExit(engine::Collider& other) {
  if (Considered(other)) NotifyCollisionEnded(other);
}

void DetectCollision::NotifyCollisionEnded(engine::Collider& collider) {
  // Colliders destroyed meanwhile have left too.
  std::erase_if(collidersConsidered,
                [&collider](const auto& c) { return !c || c.get() == &collider; });
  if (!collidersConsidered.empty()) return;
  collided = false;
  if (hasResult) EvaluateResult();
}

void DetectCollision::EvaluateResult() {
  if (!spawner || !resultObject) return;
  if (collided || !spawner->SpawningEnded()) return;
  resultObject->SetActive(true);
  hasResult = false;
}

ZG_REGISTER_COMPONENT(DetectCollision);

}  // namespace zg::_02_Scripts::Environment

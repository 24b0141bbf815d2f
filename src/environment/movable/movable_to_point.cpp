#include "environment/movable/movable_to_point.h"

#include <glm/geometric.hpp>

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"

namespace zg::_02_Scripts::Environment::MovableObjects {

void MovableToPoint::ExecuteMovement() {
  if (useObjectInScene && target) targetPos = target->position();
  const engine::Vector3 position = transform().position();
  const engine::Vector3 delta = targetPos - position;
  const float distance = glm::length(delta);
  if (distance > engine::kArrivedDistance) {
    const float maxStep = speed * engine::Time::deltaTime();
    transform().set_position(distance <= maxStep ? targetPos
                                                 : position + delta / distance * maxStep);
  }
  if (mustStop && target &&
      glm::distance(transform().position(), target->position()) < engine::kArrivedDistance) {
    stopped = true;
  }
}

ZG_REGISTER_COMPONENT(MovableToPoint);

}  // namespace zg::_02_Scripts::Environment::MovableObjects

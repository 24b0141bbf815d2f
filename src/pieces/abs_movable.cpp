#include "pieces/abs_movable.h"

#include <glm/geometric.hpp>

#include "platform/physics/physics.h"

namespace zg::_02_Scripts::Environment::MovableObjects {

void AbsMovable::FixedUpdate() {
  if (!stopped) ExecuteMovement();
}

bool AbsMovable::CheckCollision() {
  const engine::Vector3 direction = DefineCollisionDirection();
  if (glm::length(direction) == 0.0f) return false;
  for (const auto& point : collisionCheckPoints) {
    if (!point) continue;
    if (engine::Physics::Raycast(point->position(), direction, maxDistance,
                                 layerToCheckCollision)) {
      return true;
    }
  }
  return false;
}

engine::Routine AbsMovable::DelayedMovement() {
  co_await engine::WaitForSeconds{initialWait};
  if (!collisionCheckPoints.empty()) {
    collided = CheckCollision();
    if (!collided) ExecuteMovement();
  } else if (!collided) {
    ExecuteMovement();
  }
}

}  // namespace zg::_02_Scripts::Environment::MovableObjects

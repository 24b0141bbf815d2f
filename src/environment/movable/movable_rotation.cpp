#include "environment/movable/movable_rotation.h"

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"

namespace zg::_02_Scripts::Environment::MovableObjects {

void MovableRotation::ExecuteMovement() {
  transform().Rotate(velocity * engine::Time::deltaTime());
}

ZG_REGISTER_COMPONENT(MovableRotation);

}  // namespace zg::_02_Scripts::Environment::MovableObjects

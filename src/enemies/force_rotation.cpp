#include "enemies/force_rotation.h"

#include "platform/core/component_registry.h"
#include "platform/core/transform.h"

namespace zg::_02_Scripts::Enemies {

void ForceRotation::Start() {
  _rotation = transform().rotation();
}

void ForceRotation::LateUpdate() {
  transform().set_rotation(_rotation);
}

ZG_REGISTER_COMPONENT(ForceRotation);

}  // namespace zg::_02_Scripts::Enemies

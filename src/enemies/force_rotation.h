// ForceRotation: keeps its object's world orientation whatever its parent does (the picture of
// a chaser that turns to face the dog stays upright). The orientation it has at start is set
// again after every frame's updates.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflect.h"

namespace zg::_02_Scripts::Enemies {

class ForceRotation : public engine::Component {
 public:
  void Start() override;
  void LateUpdate() override;

  template <class F>
  static void Reflect(F& /*f*/) {}

 private:
  engine::Quaternion _rotation = engine::IdentityRotation();
};

}  // namespace zg::_02_Scripts::Enemies

// A part that turns at a constant rate about its own axes while not stopped.
#pragma once

#include "pieces/abs_movable.h"

namespace zg::_02_Scripts::Environment::MovableObjects {

class MovableRotation : public AbsMovable {
 public:
  engine::Vector3 velocity{1.0f, 0.0f, 0.0f};  // degrees per second about x, y, z

  void ExecuteMovement() override;
  engine::Vector3 DefineCollisionDirection() override { return engine::Vector3{0.0f}; }

  template <class F>
  static void Reflect(F& f) {
    AbsMovable::Reflect(f);
    f.Field("velocity", &MovableRotation::velocity);
  }
};

}  // namespace zg::_02_Scripts::Environment::MovableObjects

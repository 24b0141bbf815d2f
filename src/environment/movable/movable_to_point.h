// Moves straight to one point at `speed`: targetPos, or the position of `target` when
// useObjectInScene is set. With mustStop and a target object it stops on arrival.
#pragma once

#include "pieces/abs_movable.h"

namespace zg::_02_Scripts::Environment::MovableObjects {

class MovableToPoint : public AbsMovable {
 public:
  bool useObjectInScene = false;  // follow `target` rather than targetPos
  engine::Ref<engine::Transform> target;
  engine::Vector3 targetPos{0.0f};

  void ChangeTarget(engine::Transform* newTarget) { target = newTarget; }

  void ExecuteMovement() override;
  engine::Vector3 DefineCollisionDirection() override { return engine::Vector3{0.0f}; }

  template <class F>
  static void Reflect(F& f) {
    AbsMovable::Reflect(f);
    f.Field("useObjectInScene", &MovableToPoint::useObjectInScene);
    f.Field("target", &MovableToPoint::target);
    f.Field("targetPos", &MovableToPoint::targetPos);
  }
};

}  // namespace zg::_02_Scripts::Environment::MovableObjects

// A physics body pushed along one axis: typically an obstacle that rolls or flies at the dog.
// Each physics step while not stopped schedules one movement step initialWait seconds later
// (a step is skipped while a blocking ray from collisionCheckPoints hits
// layerToCheckCollision). In story mode, with mustDestroy, it is removed 2 seconds after the
// dog has passed it; with totalLife above 0 it is removed at the latest totalLife seconds
// after its first step. Without rigidbodyToMove it never moves.
#pragma once

#include "environment/movable/movable_enums.h"
#include "pieces/abs_movable.h"
#include "platform/physics/rigidbody.h"

namespace zg::_02_Scripts::Environment::MovableObjects {

class MovableOnAxis : public AbsMovable {
 public:
  using Axis = General::Axis;

  bool moveForward = false;  // follow the object's own forward direction
  Axis axis = Axis::X;
  bool useVelocity = false;  // set the velocity rather than push with a force
  float moveForce = 200.0f;
  float totalLife = 10.0f;  // seconds after the first step; 0 or less: no limit
  bool mustDestroy = true;  // removed once the dog has passed it
  engine::Ref<engine::Rigidbody> rigidbodyToMove;

  void Start() override;
  void FixedUpdate() override;
  void ExecuteMovement() override;
  engine::Vector3 DefineCollisionDirection() override;

  template <class F>
  static void Reflect(F& f) {
    AbsMovable::Reflect(f);
    f.Field("moveForward", &MovableOnAxis::moveForward);
    f.Field("axis", &MovableOnAxis::axis);
    f.Field("useVelocity", &MovableOnAxis::useVelocity);
    f.Field("moveForce", &MovableOnAxis::moveForce);
    f.Field("totalLife", &MovableOnAxis::totalLife);
    f.Field("mustDestroy", &MovableOnAxis::mustDestroy);
    f.Field("rigidbodyToMove", &MovableOnAxis::rigidbodyToMove);
  }

 private:
  // Destroys the object `seconds` from now, the first time only: the earliest request wins.
  void DestroyOnceAfter(float seconds, bool& scheduled);
  // The story player's transform, once there is one (story plays only).
  void FindPlayer();

  engine::Ref<engine::Transform> _player;
  bool _story = false;   // a story play: the dog passing removes the obstacle
  bool _noBody = false;  // without rigidbodyToMove it never moves
  bool _lifeScheduled = false;
  bool _passedScheduled = false;
  bool _axisReported = false;
};

}  // namespace zg::_02_Scripts::Environment::MovableObjects

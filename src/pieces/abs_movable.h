// The base of everything in a level that moves by itself: platforms, lifts, rolling obstacles,
// spinning parts. Every kind shares one switch, `stopped`, through which barks, triggered
// actions and sequence points halt and resume it:
//
//   if (auto* movable = object.GetComponent<AbsMovable>()) movable->StopMovement();
//
// Movement runs on physics steps with the physics step length as the time step. While not
// stopped each step calls ExecuteMovement(); a stopped movable stays where it is.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/transform.h"

namespace zg::_02_Scripts::Environment::MovableObjects {

class AbsMovable : public engine::Component {
 public:
  bool stopped = false;           // halts the movement where it is
  bool mustStop = false;          // kind-specific: stop on arrival
  float speed = 2.0f;             // units per second (the speed limit for the on-axis kind)
  float initialWait = 0.0f;       // seconds; kind-specific delay
  int layerToCheckCollision = 0;  // layer mask of what blocks the movement (on-axis kind)
  float maxDistance = 5.0f;       // length of the blocking rays
  // Origins of the blocking rays, tested in list order.
  std::vector<engine::Ref<engine::Transform>> collisionCheckPoints;
  bool collided = false;  // result of the last blocking check

  void StartMovement() { stopped = false; }
  void StopMovement() { stopped = true; }

  // If not stopped, one step of movement.
  void FixedUpdate() override;
  // The direction in which blocking is tested; zero never blocks.
  virtual engine::Vector3 DefineCollisionDirection() = 0;
  // One step of movement.
  virtual void ExecuteMovement() = 0;

  template <class F>
  static void Reflect(F& f) {
    f.Field("stopped", &AbsMovable::stopped);
    f.Field("mustStop", &AbsMovable::mustStop);
    f.Field("speed", &AbsMovable::speed);
    f.Field("initialWait", &AbsMovable::initialWait);
    f.Field("layerToCheckCollision", &AbsMovable::layerToCheckCollision);
    f.Field("maxDistance", &AbsMovable::maxDistance);
    f.Field("collisionCheckPoints", &AbsMovable::collisionCheckPoints);
    f.Field("collided", &AbsMovable::collided);
    f.Method("StartMovement", &AbsMovable::StartMovement);
    f.Method("StopMovement", &AbsMovable::StopMovement);
  }

 protected:
  // True when a ray from one of collisionCheckPoints, along DefineCollisionDirection(),
  // maxDistance long, hits something on layerToCheckCollision.
  bool CheckCollision();
  // Waits initialWait seconds, then takes one movement step unless blocked.
  engine::Routine DelayedMovement();
};

}  // namespace zg::_02_Scripts::Environment::MovableObjects

// FallingObstacleBehaviour: a crate or a rock that breaks on a hard impact. When a solid
// collision begins with something outside ignoreLayer at a relative speed above minMagnitude,
// the broken version (brokenObject, kept inactive beside it) takes its place: it is moved here,
// activated and its pieces are put back in order (its MovableSpawnedObject). The pooled object
// this one belongs to (a SpawnedObject on the parent) hears that this part has gone, the zones
// around it hear that its collider left (a NotifyColliders on the same object), and the broken
// version's own renderer is removed timeToDestroy × 0.5 seconds later. The obstacle itself is
// deactivated at once, or with hardDestroy destroyed timeToDestroy seconds later. A softer
// landing leaves it whole. It breaks once per enabling.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace zg::_02_Scripts::Enemies {

class FallingObstacleBehaviour : public engine::Component {
 public:
  bool hardDestroy = false;
  float timeToDestroy = 5.0f;  // seconds
  float minMagnitude = 5.0f;   // relative speed above which it breaks
  engine::Ref<engine::Transform> brokenObject;
  int ignoreLayer = 0;  // layer mask of what never breaks it

  void Start() override;
  void OnEnable() override;
  void OnCollisionEnter(engine::Collision& collision) override;

  bool broken() const { return _broken; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("hardDestroy", &FallingObstacleBehaviour::hardDestroy);
    f.Field("timeToDestroy", &FallingObstacleBehaviour::timeToDestroy);
    f.Field("minMagnitude", &FallingObstacleBehaviour::minMagnitude);
    f.Field("brokenObject", &FallingObstacleBehaviour::brokenObject);
    f.Field("ignoreLayer", &FallingObstacleBehaviour::ignoreLayer);
  }

 private:
  void Break(engine::Collision& collision);

  engine::Ref<engine::Collider> _collider;
  bool _broken = false;
};

}  // namespace zg::_02_Scripts::Enemies

// Tells the zones around a body that vanished (deactivated or destroyed by DestroyOnTime) that
// it has left them: weight managers stop counting it, and triggers watching for exits fire.
// It stands in for the exit contacts such a body never produces. Spawn points' collision
// detectors (DetectCollision) hear it too, so a broken crate no longer blocks its point.
#pragma once

#include "pieces/piece_links.h"
#include "platform/core/component.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace zg::_02_Scripts::Environment {

class NotifyColliders : public engine::Component, public IColliderNotifier {
 public:
  float collisionRadius = 0.5f;

  // `collider` has left every zone within collisionRadius of this object (up to 10 colliders
  // are examined); `collision` may be null.
  void Notify(engine::Collider* collider, engine::Collision* collision) override;
  void Notify(engine::Collider* collider) { Notify(collider, nullptr); }

  template <class F>
  static void Reflect(F& f) {
    f.Field("collisionRadius", &NotifyColliders::collisionRadius);
  }
};

}  // namespace zg::_02_Scripts::Environment

// A one-way platform: its colliders (collToChange) stay triggers, so a body on
// layerToConsider jumps up through them, and become solid when such a body enters while
// falling, so it lands. When it leaves the solid platform they are triggers again.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace zg::_02_Scripts::General {

class PlatformColliderBehaviour : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Collider>> collToChange;
  int layerToConsider = 0;  // layer mask

  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionExit(engine::Collision& collision) override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("collToChange", &PlatformColliderBehaviour::collToChange);
    f.Field("layerToConsider", &PlatformColliderBehaviour::layerToConsider);
  }

 private:
  void SetTrigger(bool value);

  engine::Ref<engine::Rigidbody> otherRB;
};

}  // namespace zg::_02_Scripts::General

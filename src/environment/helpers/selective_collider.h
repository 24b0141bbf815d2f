// Colliders that are passable for one kind of object and solid for every other: a solid
// collision with an object tagged tagForTrigger makes them triggers; a trigger contact with
// an object of any other tag makes them solid again. The runner's ghost dog ("GhostPlayer")
// passes through, everything else is blocked.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace zg::_02_Scripts::General {

class SelectiveCollider : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Collider>> colliders;
  std::string tagForTrigger = "GhostPlayer";

  void OnCollisionEnter(engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("colliders", &SelectiveCollider::colliders);
    f.Field("tagForTrigger", &SelectiveCollider::tagForTrigger);
  }

 private:
  void SetTrigger(bool value);
};

}  // namespace zg::_02_Scripts::General

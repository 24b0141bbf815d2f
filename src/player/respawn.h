// Respawn: a trigger zone that sends the dog back to a fixed point behind a screen transition,
// optionally at the cost of one heart (mustDamage). The dog is frozen from the contact until
// the screen has closed and it stands at respawnPosition. A damaging zone bounces a dog under
// the invincibility shield (DogShield) up and out instead.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

namespace zg::_02_Scripts::Player {

class Respawn : public engine::Component {
 public:
  engine::Ref<engine::Transform> respawnPosition;  // scene: where the dog comes back
  bool mustDamage = false;                         // scene: the respawn costs a heart

  void OnTriggerEnter(engine::Collider& other) override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("respawnPosition", &Respawn::respawnPosition);
    f.Field("mustDamage", &Respawn::mustDamage);
  }
};

}  // namespace zg::_02_Scripts::Player

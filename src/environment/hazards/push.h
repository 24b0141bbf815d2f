// A trampoline. When the dog lands on it, it plays "trampolin", springs its animation
// ("activated" set, or the state "Activated" played again from its start when already set)
// and launches the dog upwards with pushVelocity through the dog's trampoline hook.
#pragma once

#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/physics.h"

namespace zg::_02_Scripts::EventDriven {

class Push : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;
  float pushVelocity = 10.0f;  // upward launch speed given to the dog

  void OnCollisionEnter(engine::Collision& collision) override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("anim", &Push::anim);
    f.Field("pushVelocity", &Push::pushVelocity);
  }
};

}  // namespace zg::_02_Scripts::EventDriven

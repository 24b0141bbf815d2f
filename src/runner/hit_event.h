// On the runner's obstacles: touching the dog ("Player") ends the run through the level event
// Hit.
#pragma once

#include "platform/core/component.h"
#include "platform/physics/collider.h"

namespace zg::_02_Scripts::Runner {

class HitEvent : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(engine::Collision& collision) override;

  template <class F>
  static void Reflect(F& /*f*/) {}
};

}  // namespace zg::_02_Scripts::Runner

// A platform that drops when the dog lands on it: its body (kinematic until then) starts
// falling at the dog's first touch.
#pragma once

#include "platform/core/component.h"
#include "platform/physics/physics.h"

namespace zg::_02_Scripts::EventDriven {

class FallingPlatformBehaviour : public engine::Component {
 public:
  void OnCollisionEnter(engine::Collision& collision) override;

  template <class F>
  static void Reflect(F& /*f*/) {}
};

}  // namespace zg::_02_Scripts::EventDriven

// A pit: the dog falling in is put back where it started; anything else that falls in is
// removed 2 seconds later.
#pragma once

#include "platform/core/component.h"
#include "platform/physics/collider.h"

namespace zg::_02_Scripts::EventDriven {

class DeathZone : public engine::Component {
 public:
  static constexpr float kDestroyDelay = 2.0f;

  void OnTriggerEnter(engine::Collider& other) override;

  template <class F>
  static void Reflect(F& /*f*/) {}
};

}  // namespace zg::_02_Scripts::EventDriven

// A resting spot: the dog's body (tag "Player") entering it restores the dog once (the level
// events EnergyUp, then StaminaReset). Each new entry restores again; nothing else counts.
#pragma once

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/physics/collider.h"

namespace zg::_02_Scripts::Environment {

class HealOverTime : public engine::Component {
 public:
  float interval = 2.0f;  // seconds; kept for content

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("interval", &HealOverTime::interval);
  }

 private:
  engine::Routine Heal();
};

}  // namespace zg::_02_Scripts::Environment

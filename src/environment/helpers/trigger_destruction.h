// Deactivates whatever tagged tagToDestroy enters its trigger, `delay` seconds after the first
// such contact. A later contact before then replaces the object without restarting the count.
// An empty tagToDestroy matches nothing.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"

namespace zg::_02_Scripts::EventDriven {

class TriggerDestruction : public engine::Component {
 public:
  float delay = 0.0f;  // seconds
  std::string tagToDestroy;

  void OnTriggerEnter(engine::Collider& other) override;
  void FixedUpdate() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("delay", &TriggerDestruction::delay);
    f.Field("tagToDestroy", &TriggerDestruction::tagToDestroy);
  }

 private:
  bool _deactivate = false;  // armed
  float _timeCounter = 0.0f;
  engine::Ref<engine::GameObject> _objectToDeactivate;
};

}  // namespace zg::_02_Scripts::EventDriven

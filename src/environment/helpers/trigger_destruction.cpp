#include "environment/helpers/trigger_destruction.h"

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"

namespace zg::_02_Scripts::EventDriven {

void TriggerDestruction::OnTriggerEnter(engine::Collider& other) {
  if (tagToDestroy.empty() || !other.CompareTag(tagToDestroy)) return;
  _objectToDeactivate = &other.gameObject();
  _deactivate = true;
}

void TriggerDestruction::FixedUpdate() {
  if (!_deactivate) return;
  _timeCounter += engine::Time::fixedDeltaTime();
  if (_timeCounter < delay) return;
  if (_objectToDeactivate) _objectToDeactivate->SetActive(false);
  _objectToDeactivate.reset();
  _timeCounter = 0.0f;
  _deactivate = false;
}

ZG_REGISTER_COMPONENT(TriggerDestruction);

}  // namespace zg::_02_Scripts::EventDriven

#include "environment/helpers/enable_disable_groups.h"

#include <algorithm>

#include "platform/core/component_registry.h"

namespace zg::_02_Scripts::EventDriven {

bool EnableDisableGroups::Counts(const engine::Collider& other) const {
  if (!tagsToFilter.empty() &&
      std::find(tagsToFilter.begin(), tagsToFilter.end(), other.tag()) == tagsToFilter.end()) {
    return false;
  }
  if (!collidersToConsider.empty() &&
      std::none_of(collidersToConsider.begin(), collidersToConsider.end(),
                   [&](const auto& c) { return c.get() == &other; })) {
    return false;
  }
  return true;
}

void EnableDisableGroups::OnTriggerEnter(engine::Collider& other) {
  if (detectionType == DetectionType::OnEnter && Counts(other)) Switch();
}

void EnableDisableGroups::OnTriggerStay(engine::Collider& other) {
  if (detectionType == DetectionType::OnStay && Counts(other)) Switch();
}

void EnableDisableGroups::OnTriggerExit(engine::Collider& other) {
  if (detectionType == DetectionType::OnExit && Counts(other)) Switch();
}

void EnableDisableGroups::Switch() {
  // Routines belong to an active object; a zone switched off in the meantime does nothing.
  if (!gameObject().activeInHierarchy()) return;
  StartCoroutine(EnableAfterWait());
  StartCoroutine(DisableAfterWait());
}

engine::Routine EnableDisableGroups::EnableAfterWait() {
  co_await engine::WaitForSeconds{timeToWaitEnable};
  for (const auto& object : toEnable) {
    if (object) object->SetActive(true);
  }
}

engine::Routine EnableDisableGroups::DisableAfterWait() {
  co_await engine::WaitForSeconds{timeToWaitDisable};
  for (const auto& object : toDisable) {
    if (object) object->SetActive(false);
  }
}

ZG_REGISTER_COMPONENT(EnableDisableGroups);

}  // namespace zg::_02_Scripts::EventDriven

#include "enemies/abs_barkable.h"

#include "pieces/on_off_trigger_animation.h"
#include "platform/core/component_registry.h"

namespace zg::_02_Scripts::Enemies::BarkBehaviour {

using EventDriven::OnOffTriggerEvent::OnOffTriggerAnimation;

void AbsBarkable::OnTriggerEnter(engine::Collider& other) {
  const int layer = other.gameObject().layer();
  if (layer < 0 || layer > 31) return;
  if ((layerToConsider & (1 << layer)) != 0) ReactToBark();
}

void AbsBarkable::DeactivateAlert() {
  for (const auto& sign : actionAlertObjects) {
    if (!sign) continue;
    if (auto* animation = sign->GetComponent<OnOffTriggerAnimation>()) animation->Deactivate();
  }
}

ZG_REGISTER_COMPONENT(BarkEffect);

}  // namespace zg::_02_Scripts::Enemies::BarkBehaviour

#include "pieces/abs_on_off_trigger_event.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace zg::_02_Scripts::EventDriven::OnOffTriggerEvent {

namespace {
using General::DetectionType;

bool Holds(std::initializer_list<DetectionType> types, DetectionType type) {
  return std::find(types.begin(), types.end(), type) != types.end();
}
}  // namespace

void AbsOnOffTriggerEvent::HandleEvent(std::initializer_list<DetectionType> types,
                                       const engine::Collider* other) {
  const bool positive = Holds(types, positiveType);
  const bool negative = Holds(types, negativeType);
  if (!positive && !negative) return;
  if (other != nullptr && !tagsToConsider.empty() &&
      std::find(tagsToConsider.begin(), tagsToConsider.end(), other->tag()) ==
          tagsToConsider.end()) {
    return;
  }
  if (!ValidateData()) return;
  if (activate && positive) {
    SetPositiveValues();
    Execute();
  } else if (negative) {
    if (deActivateOnNegative) activate = false;
    SetNegativeValues();
    Execute();
  } else {
    Execute();
  }
}

void AbsOnOffTriggerEvent::OnTriggerEnter(engine::Collider& other) {
  HandleEvent({DetectionType::OnEnter, DetectionType::OnEnterAndExit}, &other);
}

void AbsOnOffTriggerEvent::OnTriggerStay(engine::Collider& other) {
  HandleEvent({DetectionType::OnStay}, &other);
}

void AbsOnOffTriggerEvent::OnTriggerExit(engine::Collider& other) {
  HandleEvent({DetectionType::OnExit, DetectionType::OnEnterAndExit}, &other);
}

void AbsOnOffTriggerEvent::OnEnable() {
  HandleEvent({DetectionType::OnEnable}, nullptr);
}

void AbsOnOffTriggerEvent::OnDisable() {
  HandleEvent({DetectionType::OnDisable}, nullptr);
}

void AbsOnOffTriggerEvent::OnDestroy() {
  HandleEvent({DetectionType::OnDestroy}, nullptr);
}

}  // namespace zg::_02_Scripts::EventDriven::OnOffTriggerEvent

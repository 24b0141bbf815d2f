#include "environment/helpers/point_in_sequence.h"

#include "pieces/abs_movable.h"
#include "pieces/trigger_parent.h"
#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/transform.h"

namespace zg::_02_Scripts::Environment {

void PointInSequence::Start() {
  if (target) return;
  engine::Transform* parent = transform().parent();
  engine::Transform* first =
      parent != nullptr && parent->childCount() > 0 ? parent->GetChild(0) : nullptr;
  if (first == nullptr || first == &transform()) {
    engine::Log::Warning("Target is null, unable to find one. Exiting...");
    return;
  }
  target = &first->gameObject();
  engine::Log::Warning("Target is null, assigning " + first->gameObject().name());
}

void PointInSequence::OnTriggerEnter(engine::Collider& other) {
  if (!target || &other.gameObject() != target.get()) return;
  if (stop) {
    if (auto* movable = target->GetComponent<MovableObjects::AbsMovable>()) {
      movable->StopMovement();
    }
    if (auto* carrier = target->GetComponent<EventDriven::TriggerParent>()) carrier->UnParent();
    if (audioSource && audioSource->isPlaying()) audioSource->Stop();
  }
  if (!mustTurnAround) return;
  if (waitTime > 0.0f) {
    StartCoroutine(TurnAroundAfterWait());
  } else if (customEulerAngles) {
    target->transform().set_localEulerAngles(targetEulerAngles);
  } else {
    NegateTargetAngles();
  }
}

void PointInSequence::NegateTargetAngles() {
  if (!target) return;
  engine::Transform& turned = target->transform();
  turned.set_localEulerAngles(-turned.localEulerAngles());
}

engine::Routine PointInSequence::TurnAroundAfterWait() {
  co_await engine::WaitForSeconds{waitTime};
  NegateTargetAngles();
}

ZG_REGISTER_COMPONENT(PointInSequence);

}  // namespace zg::_02_Scripts::Environment

#include "environment/spawners/spawned_object.h"

#include <algorithm>

#include "platform/core/component_registry.h"

namespace zg::_02_Scripts::Environment {

void SpawnedObject::OnEnable() {
  _inactiveChildren.clear();
  for (const auto& child : childrenToActivate) {
    if (child) child->SetActive(true);
  }
}

void SpawnedObject::NotifyChildInactive(engine::GameObject& child) {
  const bool listed = std::any_of(children.begin(), children.end(),
                                  [&child](const auto& c) { return c.get() == &child; });
  if (!listed) return;
  if (std::any_of(_inactiveChildren.begin(), _inactiveChildren.end(),
                  [&child](const auto& c) { return c.get() == &child; })) {
    return;
  }
  _inactiveChildren.emplace_back(&child);
  if (_inactiveChildren.size() < children.size()) return;
  _inactiveChildren.clear();
  gameObject().SetActive(false);
}

void SpawnedObject::SetBoneEvent(General::EventLevel eventLevel, int value) {
  if (boneUiScript) boneUiScript->SetEvent(eventLevel, value);
}

void SpawnedObject::ConfigureMoveOnAxis(float moveForce, float maxSpeed, float totalLife) {
  if (!onAxisScript) return;
  onAxisScript->moveForce = moveForce;
  onAxisScript->speed = maxSpeed;
  onAxisScript->totalLife = totalLife;
}

void SpawnedObject::ResetPiecesPos() {
  if (movableScript) movableScript->ResetPieces();
}

ZG_REGISTER_COMPONENT(SpawnedObject);

}  // namespace zg::_02_Scripts::Environment

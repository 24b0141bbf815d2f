#include "pieces/trigger_parent.h"

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

namespace zg::_02_Scripts::EventDriven {

void TriggerParent::Start() {
  if (turnOff) return;
  if (engine::GameObject* player = engine::GameObject::FindWithTag("Player")) {
    children.emplace_back(player);
  }
}

// Only a collider on the child object itself counts: the dog's side trigger, a child object
// of the dog, neither attaches nor detaches it. A dog that appeared after this platform
// started (no live "Player" among the children yet) is taken on at its first contact.
engine::GameObject* TriggerParent::ChildOf(const engine::Collider& other) {
  engine::GameObject* object = &other.gameObject();
  bool playerKnown = false;
  for (const auto& child : children) {
    if (child.get() == object) return object;
    playerKnown = playerKnown || (child && child->CompareTag("Player"));
  }
  if (!playerKnown && !turnOff && object->CompareTag("Player")) {
    children.emplace_back(object);
    return object;
  }
  return nullptr;
}

void TriggerParent::OnTriggerEnter(engine::Collider& other) {
  if (turnOff) return;
  engine::GameObject* child = ChildOf(other);
  if (child == nullptr) return;
  isChildOn = true;
  timeCounter += engine::Time::fixedDeltaTime();
  if (timeCounter > waitTime) {
    timeCounter = 0.0f;
    SetParent(child);
  }
}

void TriggerParent::OnTriggerStay(engine::Collider& other) {
  if (ChildOf(other) != nullptr) isChildOn = true;
}

void TriggerParent::OnTriggerExit(engine::Collider& other) {
  engine::GameObject* child = ChildOf(other);
  if (child == nullptr) return;
  isChildOn = false;
  UnParent(child);
}

void TriggerParent::SetParent(engine::GameObject* child) {
  if (child == nullptr && !children.empty()) child = children.front().get();
  if (child == nullptr || !isChildOn) return;
  child->transform().SetParent(&transform(), true);
  turnOff = false;
}

void TriggerParent::UnParent(engine::GameObject* child) {
  if (turnOff) return;
  if (child == nullptr && !children.empty()) child = children.front().get();
  if (child == nullptr) return;
  engine::Transform& carried = child->transform();
  if (child->CompareTag("Player")) {
    const engine::Vector3 position = carried.position();
    carried.set_position({position.x, position.y, 0.0f});
  }
  // Only a child this platform carries is let go: a dog that has already stepped onto
  // another platform stays with that one.
  if (carried.parent() == &transform()) carried.SetParent(nullptr, true);
}

ZG_REGISTER_COMPONENT(TriggerParent);

}  // namespace zg::_02_Scripts::EventDriven

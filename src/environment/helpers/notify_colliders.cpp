#include "environment/helpers/notify_colliders.h"

#include <algorithm>
#include <vector>

#include "environment/spawners/detect_collision.h"
#include "environment/triggers/trigger_action_on_event.h"
#include "environment/weight_manager.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"

namespace zg::_02_Scripts::Environment {

namespace {
constexpr std::size_t kMaxNotified = 10;
}  // namespace

void NotifyColliders::Notify(engine::Collider* collider, engine::Collision* collision) {
  std::vector<engine::Collider*> found =
      engine::Physics::OverlapSphere(transform().position(), collisionRadius);
  if (found.size() > kMaxNotified) found.resize(kMaxNotified);
  // A zone's components may sit on the collider's object or, for a trigger on a child of a
  // platform, on the platform's body: both hear it, each object once.
  std::vector<engine::GameObject*> objects;
  auto add = [&](engine::GameObject* object) {
    if (object != nullptr && std::find(objects.begin(), objects.end(), object) == objects.end()) {
      objects.push_back(object);
    }
  };
  for (engine::Collider* near : found) {
    if (near == nullptr) continue;
    add(&near->gameObject());
    if (engine::Rigidbody* body = near->attachedRigidbody()) add(&body->gameObject());
  }
  using TriggeredAction::TriggerActionOnEvent;
  for (engine::GameObject* object : objects) {
    if (collider != nullptr) {
      if (auto* weight = object->GetComponent<WeightManager>()) {
        weight->NotifyCollisionEnded(*collider);
      }
      if (auto* detector = object->GetComponent<DetectCollision>()) {
        detector->NotifyCollisionEnded(*collider);
      }
    }
    if (auto* trigger = object->GetComponent<TriggerActionOnEvent>()) {
      trigger->PrepareExecution(General::EventTriggerType::Trigger, General::DetectionType::OnExit,
                                collider, nullptr);
      if (collision != nullptr) {
        trigger->PrepareExecution(General::EventTriggerType::Collision,
                                  General::DetectionType::OnExit, nullptr, collision);
      }
    }
  }
}

ZG_REGISTER_COMPONENT(NotifyColliders);

}  // namespace zg::_02_Scripts::Environment

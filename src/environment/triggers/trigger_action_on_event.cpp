#include "environment/triggers/trigger_action_on_event.h"

#include <algorithm>
#include <string>

#include "pieces/on_off_trigger_animation.h"
#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "player/activate_action.h"
#include "player/dog_skills.h"
#include "player/player_behaviour.h"

namespace zg::_02_Scripts::Environment::TriggeredAction {

namespace {
using General::DetectionType;

bool InSet(DetectionType value, std::initializer_list<DetectionType> set) {
  return std::find(set.begin(), set.end(), value) != set.end();
}
}  // namespace

void TriggerActionOnEvent::PrepareExecution(EventTriggerType exeTriggerType,
                                            DetectionType exeDetectionType,
                                            engine::Collider* exeCollider,
                                            engine::Collision* exeCollision) {
  bool matches = false;
  switch (exeDetectionType) {
    case DetectionType::OnEnter:
      matches = InSet(detectionType, {DetectionType::OnEnter, DetectionType::OnEnterAndExit});
      break;
    case DetectionType::OnStay:
      matches = detectionType == DetectionType::OnStay;
      break;
    case DetectionType::OnExit:
      matches = InSet(detectionType, {DetectionType::OnExit, DetectionType::OnEnterAndExit});
      break;
    case DetectionType::OnEnable:
    case DetectionType::OnDisable:
    case DetectionType::OnDestroy:
      matches = detectionType == exeDetectionType;
      break;
    default:
      engine::Log::Errorf(
          "Specified argument was out of the range of valid values. (Parameter "
          "'exeDetectionType') Actual value was {}.",
          static_cast<int>(exeDetectionType));
      return;
  }
  if (exeTriggerType != triggerType || !matches) return;

  if (exeCollider != nullptr) {
    _collider = exeCollider;
    _tag = exeCollider->tag();
  }
  if (exeCollision != nullptr) {
    _collider = exeCollision->collider;
    _tag = exeCollision->gameObject != nullptr ? exeCollision->gameObject->tag() : std::string();
  }
  _lastTriggerType = exeTriggerType;
  Fire();
}

bool TriggerActionOnEvent::InteractionCheck() {
  if (_lastTriggerType == EventTriggerType::Enabling) return true;
  if (!tagsToConsider.empty()) {
    return std::find(tagsToConsider.begin(), tagsToConsider.end(), _tag) != tagsToConsider.end();
  }
  if (!colliderToConsider) {
    if (auto* dog = Player::PlayerBehaviour::Instance()) colliderToConsider = dog->dogCollider;
  }
  return colliderToConsider && _collider && colliderToConsider == _collider;
}

bool TriggerActionOnEvent::ActivationCheck(bool& ok) {
  ok = true;
  if (!useAction) return true;
  const Player::DogSkills* skills = Player::DogSkills::Instance();
  switch (actionType) {
    case PlayerActionType::Dig:
      return skills != nullptr && skills->digging;
    case PlayerActionType::Bark:
      return skills != nullptr && skills->barking;
    case PlayerActionType::Sniff:
      return skills != nullptr && skills->sniffing;
  }
  engine::Log::Errorf(
      "Specified argument was out of the range of valid values. (Parameter 'actionType') "
      "Actual value was {}.",
      static_cast<int>(actionType));
  ok = false;
  return false;
}

void TriggerActionOnEvent::Fire() {
  if (triggeredActions.empty()) {
    for (AbsTriggeredAction* action : gameObject().GetComponents<AbsTriggeredAction>()) {
      triggeredActions.emplace_back(action);
    }
  }
  const bool interaction = InteractionCheck();
  bool valid = true;
  _activate = ActivationCheck(valid);
  if (!valid || !interaction || !_activate) return;

  if (cancelAlert) {
    if (engine::GameObject* alert = actionAlertObject.get()) {
      if (auto* sign =
              alert->GetComponent<EventDriven::OnOffTriggerEvent::OnOffTriggerAnimation>()) {
        sign->activate = false;
      }
      if (auto* offer = alert->GetComponent<Player::ActivateAction>()) offer->Deactivate();
    }
  }
  for (const auto& action : triggeredActions) {
    if (action) action->execute = true;
  }
}

void TriggerActionOnEvent::OnTriggerEnter(engine::Collider& other) {
  PrepareExecution(EventTriggerType::Trigger, DetectionType::OnEnter, &other, nullptr);
}
void TriggerActionOnEvent::OnTriggerStay(engine::Collider& other) {
  PrepareExecution(EventTriggerType::Trigger, DetectionType::OnStay, &other, nullptr);
}
void TriggerActionOnEvent::OnTriggerExit(engine::Collider& other) {
  PrepareExecution(EventTriggerType::Trigger, DetectionType::OnExit, &other, nullptr);
}
void TriggerActionOnEvent::OnCollisionEnter(engine::Collision& collision) {
  PrepareExecution(EventTriggerType::Collision, DetectionType::OnEnter, nullptr, &collision);
}
void TriggerActionOnEvent::OnCollisionStay(engine::Collision& collision) {
  PrepareExecution(EventTriggerType::Collision, DetectionType::OnStay, nullptr, &collision);
}
void TriggerActionOnEvent::OnCollisionExit(engine::Collision& collision) {
  PrepareExecution(EventTriggerType::Collision, DetectionType::OnExit, nullptr, &collision);
}
void TriggerActionOnEvent::OnEnable() {
  PrepareExecution(EventTriggerType::Enabling, DetectionType::OnEnable, nullptr, nullptr);
}
void TriggerActionOnEvent::OnDisable() {
  PrepareExecution(EventTriggerType::Enabling, DetectionType::OnDisable, nullptr, nullptr);
}
void TriggerActionOnEvent::OnDestroy() {
  PrepareExecution(EventTriggerType::Enabling, DetectionType::OnDestroy, nullptr, nullptr);
}

ZG_REGISTER_COMPONENT(TriggerActionOnEvent);

}  // namespace zg::_02_Scripts::Environment::TriggeredAction

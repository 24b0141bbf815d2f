// A trigger: watches one kind of event on its object (a trigger contact, a solid collision, or
// the object being enabled, disabled or destroyed), filters who caused it and, optionally,
// what the dog was doing at that moment, and arms every action of its list when it fires.
//
// Who counts: with tagsToConsider set, any collider whose object has one of those tags;
// without tags, only colliderToConsider (the dog's own collider when none is set), so a crate
// pushed into a dog-only zone does nothing. With useAction the dog must also be digging,
// barking or sniffing (actionType) at that very physics step. An OnStay trigger fires on every
// physics step of the contact; the actions themselves act once per arming.
#pragma once

#include <string>
#include <vector>

#include "common/enums.h"
#include "environment/triggers/abs_triggered_action.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace zg::_02_Scripts::Environment::TriggeredAction {

class TriggerActionOnEvent : public engine::Component {
 public:
  using EventTriggerType = General::EventTriggerType;
  using DetectionType = General::DetectionType;
  using PlayerActionType = General::PlayerActionType;

  EventTriggerType triggerType = EventTriggerType::Trigger;
  // Armed on firing; empty: every action on this object, collected at the first firing.
  std::vector<engine::Ref<AbsTriggeredAction>> triggeredActions;
  DetectionType detectionType = DetectionType::OnEnter;
  bool useAction = false;  // also require a dog skill in progress
  PlayerActionType actionType = PlayerActionType::Dig;
  // The zone whose alert sign and skill offer end on firing (optional).
  engine::Ref<engine::GameObject> actionAlertObject;
  bool cancelAlert = true;
  // The only collider that counts when no tags are given; the dog's, filled in on first use.
  engine::Ref<engine::Collider> colliderToConsider;
  std::vector<std::string> tagsToConsider;  // when not empty, the tags that count instead

  // Fires when the event matches triggerType and detectionType. The collider and the
  // collision may each be null. A detection value other than OnEnter, OnStay, OnExit,
  // OnEnable, OnDisable and OnDestroy is an error (logged; nothing happens).
  void PrepareExecution(EventTriggerType exeTriggerType, DetectionType exeDetectionType,
                        engine::Collider* exeCollider, engine::Collision* exeCollision);

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnCollisionEnter(engine::Collision& collision) override;
  void OnCollisionStay(engine::Collision& collision) override;
  void OnCollisionExit(engine::Collision& collision) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Whether the last firing passed the skill check (for tests and tools).
  bool lastActivation() const { return _activate; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("triggerType", &TriggerActionOnEvent::triggerType);
    f.Field("triggeredActions", &TriggerActionOnEvent::triggeredActions);
    f.Field("detectionType", &TriggerActionOnEvent::detectionType);
    f.Field("useAction", &TriggerActionOnEvent::useAction);
    f.Field("actionType", &TriggerActionOnEvent::actionType);
    f.Field("actionAlertObject", &TriggerActionOnEvent::actionAlertObject);
    f.Field("cancelAlert", &TriggerActionOnEvent::cancelAlert);
    f.Field("colliderToConsider", &TriggerActionOnEvent::colliderToConsider);
    f.Field("tagsToConsider", &TriggerActionOnEvent::tagsToConsider);
  }

 private:
  void Fire();
  bool InteractionCheck();
  // False with an error logged for a skill value outside the enumeration.
  bool ActivationCheck(bool& ok);

  engine::Ref<engine::Collider> _collider;  // collider of the last event
  std::string _tag;                         // tag of the last event
  bool _activate = false;                   // the last activation status
  EventTriggerType _lastTriggerType = EventTriggerType::Trigger;
};

}  // namespace zg::_02_Scripts::Environment::TriggeredAction

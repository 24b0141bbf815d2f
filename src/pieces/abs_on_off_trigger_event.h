// The base of zones that switch something on while the dog is inside and off when it leaves
// (alert signs, camera targets, the skill start zones, tutorial steps).
//
// Each event of the zone carries a set of detection types: a trigger contact beginning
// {OnEnter, OnEnterAndExit}, continuing {OnStay}, ending {OnExit, OnEnterAndExit}; the zone's
// object enabled {OnEnable}, disabled {OnDisable}, destroyed {OnDestroy}. An event counts when
// positiveType or negativeType is in its set and, for contacts, tagsToConsider is empty or
// holds the other collider's tag. Then:
//   1. ValidateData() false: nothing happens;
//   2. activate and positiveType in the set: SetPositiveValues(), Execute();
//   3. else negativeType in the set: (deActivateOnNegative: activate = false),
//      SetNegativeValues(), Execute();
//   4. else Execute() alone, with the values chosen last.
// So after Deactivate() positive events repeat the last chosen state: a sign that is on stays
// on until the next negative event and then stays off.
//
// A derived zone that overrides one of the contact or activation hooks calls the base's hook
// from it.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "common/enums.h"
#include "platform/core/component.h"

namespace zg::_02_Scripts::EventDriven::OnOffTriggerEvent {

class AbsOnOffTriggerEvent : public engine::Component {
 public:
  using DetectionType = General::DetectionType;

  DetectionType positiveType = DetectionType::OnStay;
  DetectionType negativeType = DetectionType::OnExit;
  // Tags whose contacts count; empty means every tag.
  std::vector<std::string> tagsToConsider{"Player"};
  bool activate = true;  // the positive side may still run
  bool deActivateOnNegative = false;

  // The positive side never runs again.
  void Deactivate() { activate = false; }

  virtual bool ValidateData() = 0;
  virtual void SetPositiveValues() = 0;
  virtual void SetNegativeValues() = 0;
  virtual void Execute() = 0;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("positiveType", &AbsOnOffTriggerEvent::positiveType);
    f.Field("negativeType", &AbsOnOffTriggerEvent::negativeType);
    f.Field("tagsToConsider", &AbsOnOffTriggerEvent::tagsToConsider);
    f.Field("activate", &AbsOnOffTriggerEvent::activate);
    f.Field("deActivateOnNegative", &AbsOnOffTriggerEvent::deActivateOnNegative);
  }

 protected:
  // Runs the rule above for an event with these detection types; `other` is the collider of
  // a contact event, null for the activation events.
  void HandleEvent(std::initializer_list<DetectionType> types, const engine::Collider* other);
};

}  // namespace zg::_02_Scripts::EventDriven::OnOffTriggerEvent

// The base of everything that reacts to the dog's bark. A barkable object carries a trigger
// collider; when a collider on one of the layers of layerToConsider (the dog's bark trigger)
// enters it, ReactToBark() runs. There is no tag test and no cool-down: every new contact, so
// every new bark, reacts again.
//
// Barkable objects usually show alert signs while the dog is near (OnOffTriggerAnimation zones
// setting the animation parameter "alert"); after a reaction, with cancelAlert, the signs are
// deactivated: they go off at the dog's next leaving and stay off.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/physics/collider.h"

namespace zg::_02_Scripts::Enemies::BarkBehaviour {

class AbsBarkable : public engine::Component {
 public:
  int layerToConsider = 0;  // scene: layer mask of the colliders that count as a bark
  std::vector<engine::Ref<engine::GameObject>> actionAlertObjects;  // scene: the alert signs
  bool cancelAlert = true;  // after a reaction, switch the alert signs off

  void OnTriggerEnter(engine::Collider& other) override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("layerToConsider", &AbsBarkable::layerToConsider);
    f.Field("actionAlertObjects", &AbsBarkable::actionAlertObjects);
    f.Field("cancelAlert", &AbsBarkable::cancelAlert);
  }

 protected:
  virtual void ReactToBark() = 0;
  // Deactivates the OnOffTriggerAnimation of every alert sign that has one.
  void DeactivateAlert();
  // The common last step of every reaction.
  void FinishReaction() {
    if (cancelAlert) DeactivateAlert();
  }
};

// Marks an object as a bark effect; it has no fields and no behaviour.
class BarkEffect : public engine::Component {
 public:
  template <class F>
  static void Reflect(F& /*f*/) {}
};

}  // namespace zg::_02_Scripts::Enemies::BarkBehaviour

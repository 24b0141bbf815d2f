// Shows and hides groups of objects when something passes through its trigger: on a contact
// that counts (its tag in tagsToFilter, its collider in collidersToConsider; an empty list
// lets everything through) at the moment chosen by detectionType (OnEnter, OnStay on every
// physics step, or OnExit), the objects of toEnable are activated timeToWaitEnable seconds
// later and those of toDisable deactivated timeToWaitDisable seconds later.
#pragma once

#include <string>
#include <vector>

#include "common/enums.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"

namespace zg::_02_Scripts::EventDriven {

class EnableDisableGroups : public engine::Component {
 public:
  using DetectionType = General::DetectionType;

  DetectionType detectionType = DetectionType::OnEnter;
  std::vector<engine::Ref<engine::GameObject>> toEnable;
  std::vector<engine::Ref<engine::GameObject>> toDisable;
  float timeToWaitEnable = 0.0f;                                   // seconds
  float timeToWaitDisable = 0.0f;                                  // seconds
  std::vector<std::string> tagsToFilter;                           // empty: any tag
  std::vector<engine::Ref<engine::Collider>> collidersToConsider;  // empty: any collider

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("detectionType", &EnableDisableGroups::detectionType);
    f.Field("toEnable", &EnableDisableGroups::toEnable);
    f.Field("toDisable", &EnableDisableGroups::toDisable);
    f.Field("timeToWaitEnable", &EnableDisableGroups::timeToWaitEnable);
    f.Field("timeToWaitDisable", &EnableDisableGroups::timeToWaitDisable);
    f.Field("tagsToFilter", &EnableDisableGroups::tagsToFilter);
    f.Field("collidersToConsider", &EnableDisableGroups::collidersToConsider);
  }

 private:
  bool Counts(const engine::Collider& other) const;
  void Switch();
  engine::Routine EnableAfterWait();
  engine::Routine DisableAfterWait();
};

}  // namespace zg::_02_Scripts::EventDriven

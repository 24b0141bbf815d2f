// An on/off zone that sets animation flags: with the defaults the alert sign over a barkable or
// diggable spot shows ("alert" true) while the dog stays in the zone and hides when it leaves.
// Deactivate() (a bark that knocked the spot over, a dig that ended it) keeps the sign from
// coming back once it is hidden.
#pragma once

#include <vector>

#include "common/animator_vars_dictionary.h"
#include "pieces/abs_on_off_trigger_event.h"
#include "platform/animation/animator.h"
#include "platform/core/object.h"

namespace zg::_02_Scripts::EventDriven::OnOffTriggerEvent {

// Sets each named bool parameter of the animator to its value, in list order.
void ApplyAnimatorVars(engine::Animator& animator,
                       const std::vector<General::AnimatorVarsDictionary>& vars);

class OnOffTriggerAnimation : public AbsOnOffTriggerEvent {
 public:
  engine::Ref<engine::Animator> animator;
  std::vector<General::AnimatorVarsDictionary> positiveAnimatorVariables{{"alert", true}};
  std::vector<General::AnimatorVarsDictionary> negativeAnimatorVariables{{"alert", false}};
  std::vector<General::AnimatorVarsDictionary> animatorVars;  // the list in force

  bool ValidateData() override;
  void SetPositiveValues() override;
  void SetNegativeValues() override;
  void Execute() override;

  template <class F>
  static void Reflect(F& f) {
    AbsOnOffTriggerEvent::Reflect(f);
    f.Field("animator", &OnOffTriggerAnimation::animator);
    f.Field("positiveAnimatorVariables", &OnOffTriggerAnimation::positiveAnimatorVariables);
    f.Field("negativeAnimatorVariables", &OnOffTriggerAnimation::negativeAnimatorVariables);
    f.Field("animatorVars", &OnOffTriggerAnimation::animatorVars);
    f.Method("Deactivate", &OnOffTriggerAnimation::Deactivate);
  }
};

}  // namespace zg::_02_Scripts::EventDriven::OnOffTriggerEvent

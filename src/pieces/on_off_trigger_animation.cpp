#include "pieces/on_off_trigger_animation.h"

#include "platform/core/component_registry.h"

namespace zg::_02_Scripts::EventDriven::OnOffTriggerEvent {

void ApplyAnimatorVars(engine::Animator& animator,
                       const std::vector<General::AnimatorVarsDictionary>& vars) {
  for (const auto& var : vars) animator.SetBool(var.name, var.value);
}

bool OnOffTriggerAnimation::ValidateData() {
  return static_cast<bool>(animator);
}

void OnOffTriggerAnimation::SetPositiveValues() {
  animatorVars = positiveAnimatorVariables;
}

void OnOffTriggerAnimation::SetNegativeValues() {
  animatorVars = negativeAnimatorVariables;
}

void OnOffTriggerAnimation::Execute() {
  if (engine::Animator* anim = animator.get()) ApplyAnimatorVars(*anim, animatorVars);
}

ZG_REGISTER_COMPONENT(OnOffTriggerAnimation);

}  // namespace zg::_02_Scripts::EventDriven::OnOffTriggerEvent

#include "player/steering_button.h"

#include <algorithm>

#include "platform/core/component_registry.h"
#include "platform/core/input.h"

namespace zg::_02_Scripts::Player {

void SteeringButton::OnPointerDown(const engine::PointerEventData& event) {
  engine::Selectable::OnPointerDown(event);
  if (isPressed() && !fed_ && !axis.empty()) {
    engine::Input::state().SetAxis(axis, std::clamp(value, -1.0f, 1.0f));
    fed_ = true;
  }
}

void SteeringButton::OnPointerUp(const engine::PointerEventData& event) {
  engine::Selectable::OnPointerUp(event);
  if (!isPressed()) LetGo();
}

void SteeringButton::OnDisable() {
  engine::Selectable::OnDisable();
  LetGo();
}

void SteeringButton::LetGo() {
  if (!fed_) return;
  fed_ = false;
  engine::InputState& input = engine::Input::state();
  // The other arrow may have been pressed since: its value stays.
  if (input.GetAxis(axis) == std::clamp(value, -1.0f, 1.0f)) input.SetAxis(axis, 0.0f);
}

ZG_REGISTER_COMPONENT(SteeringButton);

}  // namespace zg::_02_Scripts::Player

#include "player/joystick_input.h"

#include "platform/core/input.h"
#include "platform/interface/on_screen_controls.h"

namespace zg::_02_Scripts::Player {

float JoystickInput::GetX() {
  const float stick = engine::OnScreenJoystick::Read("Movement").x;
  return stick != 0.0f ? stick : engine::Input::GetAxis("Horizontal");
}

float JoystickInput::GetY() {
  const float stick = engine::OnScreenJoystick::Read("Movement").y;
  return stick != 0.0f ? stick : engine::Input::GetAxis("Vertical");
}

}  // namespace zg::_02_Scripts::Player

// The joystick scheme: the steering is the deflection of the on-screen joystick named
// "Movement". While that stick is centred (or not shown), the steering axes of the keyboard and
// game controller count instead, so a desktop player can steer in either scheme; on a phone
// those axes are zero and only the stick steers.
#pragma once

#include "player/i_controller_input.h"

namespace zg::_02_Scripts::Player {

class JoystickInput final : public IControllerInput {
 public:
  float GetX() override;
  float GetY() override;
};

}  // namespace zg::_02_Scripts::Player

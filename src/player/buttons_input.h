// The buttons scheme: the steering comes from the input layer's virtual axes "Horizontal" and
// "Vertical", fed by the keyboard, a game controller or the on-screen arrow buttons.
#pragma once

#include "player/i_controller_input.h"

namespace zg::_02_Scripts::Player {

class ButtonsInput final : public IControllerInput {
 public:
  float GetX() override;
  float GetY() override;
};

}  // namespace zg::_02_Scripts::Player

#include "player/buttons_input.h"

#include "platform/core/input.h"

namespace zg::_02_Scripts::Player {

float ButtonsInput::GetX() {
  return engine::Input::GetAxis("Horizontal");
}

float ButtonsInput::GetY() {
  return engine::Input::GetAxis("Vertical");
}

}  // namespace zg::_02_Scripts::Player

// The dog's steering source. The movement component and the level's first-input test read the
// horizontal steering through this one interface, so they do not care whether the player uses
// the on-screen buttons or the on-screen joystick. Jump and the skills are virtual buttons in
// both schemes and are read from the input layer directly.
#pragma once

namespace zg::_02_Scripts::Player {

class IControllerInput {
 public:
  IControllerInput() = default;
  IControllerInput(const IControllerInput&) = default;
  IControllerInput& operator=(const IControllerInput&) = default;
  virtual ~IControllerInput() = default;

  // Horizontal steering, -1 (left) .. 1 (right).
  virtual float GetX() = 0;
  // Vertical steering, -1 (down) .. 1 (up).
  virtual float GetY() = 0;
};

}  // namespace zg::_02_Scripts::Player

// JoystickManager: shows the on-screen control scheme the player chose and hands it to the dog.
// At its first frame it registers updateVisualElements as the game manager's control-scheme
// handler (run by GameManager::changeControlMode, which the pause menu calls after a change),
// then runs it once.
//
// updateVisualElements: in the runner both schemes are hidden. Otherwise the preference
// "typeControl" (GlobalSettings::DEFAULT_CONTROL when absent) at "Buttons" shows InputButtons and
// hides Joystick; any other value does the reverse; then the dog (PlayerBehaviour) takes the
// scheme. Missing objects, a missing game manager or a missing dog make their step a no-op.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"

namespace zg {

class JoystickManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> InputButtons;  // scene: the button scheme
  engine::Ref<engine::GameObject> Joystick;      // scene: the joystick scheme

  void Start() override;
  void updateVisualElements();

  template <class F>
  static void Reflect(F& f) {
    f.Field("InputButtons", &JoystickManager::InputButtons);
    f.Field("Joystick", &JoystickManager::Joystick);
    f.Method("updateVisualElements", &JoystickManager::updateVisualElements);
  }
};

}  // namespace zg

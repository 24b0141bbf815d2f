// ShowPlayerControls: shows the on-screen control set of the player's scheme. At start it reads
// the preference "typeControl" (defaultMode when absent): "Buttons" shows buttonControls and
// hides joystickControl; any other value does the reverse. A missing set is skipped.
#pragma once

#include <string>

#include "common/global_settings.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"

namespace zg::_02_Scripts::Player {

class ShowPlayerControls : public engine::Component {
 public:
  engine::Ref<engine::GameObject> buttonControls;   // scene: the buttons set
  engine::Ref<engine::GameObject> joystickControl;  // scene: the joystick set
  std::string defaultMode =
      GameManager::GlobalSettings::DEFAULT_CONTROL;  // scene: without the preference

  void Start() override;

  // The scheme found at start.
  const std::string& GetMode() const { return mode; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("buttonControls", &ShowPlayerControls::buttonControls);
    f.Field("joystickControl", &ShowPlayerControls::joystickControl);
    f.Field("defaultMode", &ShowPlayerControls::defaultMode);
  }

 private:
  std::string mode;
};

}  // namespace zg::_02_Scripts::Player

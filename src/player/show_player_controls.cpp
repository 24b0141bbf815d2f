#include "player/show_player_controls.h"

#include "platform/component_registry.h"
#include "platform/prefs.h"
#include "shell/pref_keys.h"

namespace zg::_02_Scripts::Player {

void ShowPlayerControls::Start() {
  mode = engine::PlayerPrefs::GetString(PrefKeys::TYPE_CONTROL, defaultMode);
  const bool buttons = mode == "Buttons";
  if (buttonControls) buttonControls->SetActive(buttons);
  if (joystickControl) joystickControl->SetActive(!buttons);
}

ZG_REGISTER_COMPONENT(ShowPlayerControls);

}  // namespace zg::_02_Scripts::Player

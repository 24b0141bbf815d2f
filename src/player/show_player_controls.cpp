#include "player/show_player_controls.h"

#include "common/pref_keys.h"
#include "platform/base/prefs.h"
#include "platform/core/component_registry.h"

namespace zg::_02_Scripts::Player {

void ShowPlayerControls::Start() {
  mode = engine::PlayerPrefs::GetString(PrefKeys::TYPE_CONTROL, defaultMode);
  const bool buttons = mode == "Buttons";
  if (buttonControls) buttonControls->SetActive(buttons);
  if (joystickControl) joystickControl->SetActive(!buttons);
}

ZG_REGISTER_COMPONENT(ShowPlayerControls);

}  // namespace zg::_02_Scripts::Player

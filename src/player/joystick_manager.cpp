#include "player/joystick_manager.h"

#include <string>

#include "common/global_settings.h"
#include "common/pref_keys.h"
#include "platform/base/prefs.h"
#include "platform/core/component_registry.h"
#include "player/player_behaviour.h"
#include "shell/game_manager.h"

namespace zg {

using _02_Scripts::GameManager::GameManager;
using _02_Scripts::GameManager::GlobalSettings;
using _02_Scripts::General::ModeGame;
using _02_Scripts::Player::PlayerBehaviour;

void JoystickManager::Start() {
  if (GameManager* gm = GameManager::Instance()) {
    // The game manager outlives this scene: the handler turns into a no-op once this component
    // has been destroyed, instead of reaching freed memory from the next pause menu.
    gm->setChangeControlMode([self = engine::Ref<JoystickManager>(this)] {
      if (self) self->updateVisualElements();
    });
  }
  updateVisualElements();
}

void JoystickManager::updateVisualElements() {
  const GameManager* gm = GameManager::Instance();
  if (gm != nullptr && gm->currentModeGame == ModeGame::Runner) {
    if (InputButtons) InputButtons->SetActive(false);
    if (Joystick) Joystick->SetActive(false);
    return;
  }
  const std::string mode =
      engine::PlayerPrefs::GetString(PrefKeys::TYPE_CONTROL, GlobalSettings::DEFAULT_CONTROL);
  const bool buttons = mode == "Buttons";
  if (InputButtons) InputButtons->SetActive(buttons);
  if (Joystick) Joystick->SetActive(!buttons);
  if (PlayerBehaviour* player = PlayerBehaviour::Instance()) player->SetControlMode(mode);
}

ZG_REGISTER_COMPONENT(JoystickManager);

}  // namespace zg

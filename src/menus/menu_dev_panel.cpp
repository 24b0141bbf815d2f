/*
 * Wires two buttons to a MenuManager and writes the current settings to a text. Awake attaches the
 * listeners, and OpenPause stops time before it shows the pause menu. Update rebuilds the status
 * line from the preferences, the sound manager and the time scale, so it follows changes made in
 * the menus without being told of them.
 */
#include "menus/menu_dev_panel.h"

#include <fmt/format.h>

#include "common/global_settings.h"
#include "common/pref_keys.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "shell/sound_manager.h"

namespace zg::_10_Modules::Menu {

using _02_Scripts::GameManager::GlobalSettings;
using engine::PlayerPrefs;

void MenuDevPanel::Awake() {
  // Without a manager neither button is wired, but Update still keeps the status line going.
  if (!_menuManager) {
    engine::Log::Error("[DevMenus] No MenuManager set on '" + gameObject().name() + "'");
    return;
  }
  if (_mainMenuButton) _menuManager->SetShowMenuButton(_mainMenuButton.get());
  engine::Ref<MenuDevPanel> self(this);
  if (_pauseMenuButton) {
    _pauseMenuButton->onClick.AddListener([self] {
      if (self) self->OpenPause();
    });
  }
  // This callback only reports the time scale; it does not restore it.
  _menuManager->setFadeOutCallback([self] {
    if (!self) return;
    engine::Log::Info(
        fmt::format("[DevMenus] pause menu closed, time scale {}", engine::Time::timeScale()));
  });
}

void MenuDevPanel::OpenPause() {
  if (!_menuManager) return;
  engine::Time::set_timeScale(0.0f);
  engine::Log::Info("[DevMenus] paused");
  _menuManager->ShowPauseMenu();
}

std::string MenuDevPanel::StatusLine() const {
  // A missing sound manager reads as music and effects off, and a stored quality other than 1 as
  // low.
  const auto* sound = _02_Scripts::GameManager::SoundManager::Instance();
  const bool music = sound != nullptr && sound->GetMaster();
  const bool effects = sound != nullptr && sound->GetEffect();
  return fmt::format(
      "lang {}  ·  music {}  ·  effects {}  ·  quality {}  ·  control {}  ·  time scale {}",
      PlayerPrefs::GetString(PrefKeys::LANG, "en"), music ? "on" : "off", effects ? "on" : "off",
      PlayerPrefs::GetInt(PrefKeys::HIGH_QUALITY, GlobalSettings::DEFAULT_ISHIGHQUALITY) == 1
          ? "high"
          : "low",
      PlayerPrefs::GetString(PrefKeys::TYPE_CONTROL, GlobalSettings::DEFAULT_CONTROL),
      engine::Time::timeScale());
}

void MenuDevPanel::Update() {
  if (!status) return;
  std::string line = StatusLine();
  // The text is assigned only when the line differs, so an unchanged frame leaves it alone.
  if (status->text != line) status->text = std::move(line);
}

ZG_REGISTER_COMPONENT(MenuDevPanel);

}  // namespace zg::_10_Modules::Menu

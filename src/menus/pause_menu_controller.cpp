#include "menus/pause_menu_controller.h"

#include <utility>

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "shell/ui_manager.h"
#include "translate/locale_text.h"

namespace zg::_10_Modules::Menu {

using _02_Scripts::GameManager::GameManager;
using _02_Scripts::GameManager::UIManager;
using _02_Scripts::General::EventName;
using Translate::LocaleText;

void PauseMenuController::Awake() {
  _eventControllerPause.Init(EventName::pause);
  MenuPanelController::Awake();
}

void PauseMenuController::SetTexts() {
  if (_title) _title->text = LocaleText::get("pauseMenu", "PAUSE", false);
  if (_sound) _sound->UpdateLabel(LocaleText::get("soundLabel", "Music", false));
  if (_effects) _effects->UpdateLabel(LocaleText::get("effectLabel", "Effect", false));
  if (_quality) _quality->UpdateLabel(LocaleText::get("qualityLabel", "High Quality", false));
  if (_modeControl) {
    _modeControl->UpdateLabel(LocaleText::get("useJoystickLabel", "Use JoysTick", false));
  }
  if (_labelLang) _labelLang->text = LocaleText::get("language", "LANGUAGE", false);
  if (_closeGame) _closeGame->UpdateLabel(LocaleText::get("closeApplication", "Close Game", false));
  if (_quitLevel) _quitLevel->UpdateLabel(LocaleText::get("quitLevel", "Quit Level", false));
  if (_resume) _resume->UpdateLabel(LocaleText::get("resume", "Resume", false));
}

void PauseMenuController::BindOwnButtons() {
  engine::Ref<PauseMenuController> self(this);
  Bind(_resume, [self] {
    if (self) self->Resume();
  });
  Bind(_closeGame, [self] {
    if (self) self->CloseGame();
  });
  Bind(_quitLevel, [self] {
    if (self) self->QuitLevel();
  });
}

void PauseMenuController::ControlModeChanged() {
  if (gm != nullptr) gm->changeControlMode();
  MenuPanelController::ControlModeChanged();
}

void PauseMenuController::Resume() {
  engine::Time::set_timeScale(1.0f);
  _eventControllerPause.HandleEvent(false);
  SlideOut();
}

void PauseMenuController::ConfirmLeaving(Action then) {
  PlayInterfaceEffect("buttonNav");
  UIManager* ui = UIManager::Instance();
  if (ui == nullptr) return;
  engine::Ref<PauseMenuController> self(this);
  ui->ShowModalConfirm(
      LocaleText::get("confirmLost", "Are you sure?, the level progress will be lost.", true),
      [self, then = std::move(then)] {
        if (!self) return;
        self->ChargeLevelEnergy();
        then();
      },
      [] {}, "confirm", "cancel");
}

void PauseMenuController::CloseGame() {
  ConfirmLeaving([] {
    if (auto* manager = GameManager::Instance()) manager->applicationClose();
  });
}

void PauseMenuController::QuitLevel() {
  const auto mode = _modeGame;
  ConfirmLeaving([mode] {
    if (auto* manager = GameManager::Instance()) manager->QuitLevel(mode, true);
  });
}

ZG_REGISTER_COMPONENT(PauseMenuController);

}  // namespace zg::_10_Modules::Menu

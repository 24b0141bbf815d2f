/*
 * Fills in the captions of the main menu and handles its privacy, resume and close buttons, while
 * the toggles and flags are run by MenuPanelController. The base class drives this one: its Awake
 * calls BindOwnButtons after binding the shared buttons, and its OnEnable and SetLanguage call
 * SetTexts. Resume only starts the slide out; the action waiting for its end runs later, in
 * FadeOutComplete.
 */
#include "menus/main_menu_controller.h"

#include "platform/base/application.h"
#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "shell/game_manager.h"
#include "translate/locale_text.h"

namespace zg::_10_Modules::Menu {

using _02_Scripts::GameManager::GameManager;
using Translate::LocaleText;

// Runs at each enabling and after a language change, so a caption set here follows the language.
// Widgets left unset in the template are skipped.
void MainMenuController::SetTexts() {
  if (_title) _title->text = LocaleText::get("mainMenu", "MENU", false);
  if (_sound) _sound->UpdateLabel(LocaleText::get("soundLabel", "MUSIC", false));
  if (_effects) _effects->UpdateLabel(LocaleText::get("effectLabel", "Effect", false));
  if (_quality) _quality->UpdateLabel(LocaleText::get("qualityLabel", "High Quality", false));
  if (_modeControl) {
    _modeControl->UpdateLabel(LocaleText::get("useJoystickLabel", "Use JoysTick", false));
  }
  if (_labelLang) _labelLang->text = LocaleText::get("language", "LANGUAGE", false);
  if (_privacy) _privacy->UpdateLabel(LocaleText::get("privacy", "PRIVACY POLICY", false));
  if (_closeGame) _closeGame->UpdateLabel(LocaleText::get("closeApplication", "Close Game", false));
  if (_resume) _resume->UpdateLabel(LocaleText::get("resume", "Resume", false));
}

void MainMenuController::BindOwnButtons() {
  // Each listener tests this Ref at every tap and does nothing once it is empty.
  engine::Ref<MainMenuController> self(this);
  Bind(_privacy, [self] {
    if (self) self->OpenPrivacy();
  });
  Bind(_resume, [self] {
    if (self) self->Resume();
  });
  Bind(_closeGame, [self] {
    if (self) self->CloseGame();
  });
}

void MainMenuController::OpenPrivacy() {
  PlayInterfaceEffect("buttonNav");
  // Tested apart from the address check below, so that a missing setting and an unusable one give
  // different warnings.
  if (_privacyUrl.empty()) {
    engine::Log::Warning("[MainMenuController] No privacy address is set; nothing opens");
    return;
  }
  if (!engine::Application::IsWebAddress(_privacyUrl)) {
    engine::Log::Warning("[MainMenuController] The privacy address '" + _privacyUrl +
                         "' is not an http or https address; nothing opens");
    return;
  }
  engine::Application::OpenURL(_privacyUrl);
}

void MainMenuController::Resume() {
  PlayInterfaceEffect("buttonNav");
  engine::Time::set_timeScale(1.0f);
  SlideOut();
}

void MainMenuController::CloseGame() {
  PlayInterfaceEffect("buttonNav");
  // The same confirmation as the back key's.
  if (auto* manager = GameManager::Instance()) manager->AskToCloseGame();
}

ZG_REGISTER_COMPONENT(MainMenuController);

}  // namespace zg::_10_Modules::Menu

// The main menu panel (home and camp): the shared toggles and flags, the privacy button, close
// game (after a confirm dialog) and resume. The privacy button opens the address in _privacyUrl
// when it is an http or https address; otherwise it logs why and opens nothing.
#pragma once

#include <string>

#include "menus/menu_panel_controller.h"

namespace zg::_10_Modules::Menu {

class MainMenuController final : public MenuPanelController {
 public:
  // Set in the template.
  engine::Ref<ButtonMenu> _privacy;
  std::string _privacyUrl;  // the privacy policy's web address

  // The privacy button: the click sound, then the address opens (see the file comment).
  void OpenPrivacy();
  // Resume: click sound, time scale 1, slide out.
  void Resume();
  // Close game: click sound, then the confirm dialog; on confirm the game closes.
  void CloseGame();

  template <class F>
  static void Reflect(F& f) {
    f.Field("_animator", &MainMenuController::_animator);
    f.Field("_sound", &MainMenuController::_sound);
    f.Field("_effects", &MainMenuController::_effects);
    f.Field("_quality", &MainMenuController::_quality);
    f.Field("_modeControl", &MainMenuController::_modeControl);
    f.Field("_privacy", &MainMenuController::_privacy);
    f.Field("_languageES", &MainMenuController::_languageES);
    f.Field("_languageEN", &MainMenuController::_languageEN);
    f.Field("_languageJP", &MainMenuController::_languageJP);
    f.Field("_labelLang", &MainMenuController::_labelLang);
    f.Field("_closeGame", &MainMenuController::_closeGame);
    f.Field("_resume", &MainMenuController::_resume);
    f.Field("_title", &MainMenuController::_title);
    f.Field("_privacyUrl", &MainMenuController::_privacyUrl);
    f.Method("FadeOutComplete", &MainMenuController::FadeOutComplete);
    f.Method("CamerasUpdate", &MainMenuController::CamerasUpdate);
  }

 protected:
  void SetTexts() override;
  void BindOwnButtons() override;
};

}  // namespace zg::_10_Modules::Menu

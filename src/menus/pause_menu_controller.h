// The pause menu panel (levels and the runner): the shared toggles and flags, resume, close game
// and quit level. Leaving the level unfinished, by quitting it or by closing the game, costs one
// unit of energy and clears "takeHeart"; both ask first. Resume sets the time scale back to 1
// and raises "pause" with false. _modeGame (set in the scene) says where quitting returns to.
#pragma once

#include "common/enums.h"
#include "menus/menu_panel_controller.h"

namespace zg::_10_Modules::Menu {

class PauseMenuController final : public MenuPanelController {
 public:
  // Set in the template or the scene.
  engine::Ref<ButtonMenu> _quitLevel;
  _02_Scripts::General::ModeGame _modeGame = _02_Scripts::General::ModeGame::Story;

  // Resume: time scale 1, "pause" raised with false, slide out.
  void Resume();
  // Close game: click sound, the confirm dialog; on confirm the level's energy is charged and
  // the game closes.
  void CloseGame();
  // Quit level: click sound, the confirm dialog; on confirm the level's energy is charged and
  // the game manager leaves the level (a story level to the home, the runner to the camp).
  void QuitLevel();

  template <class F>
  static void Reflect(F& f) {
    f.Field("_animator", &PauseMenuController::_animator);
    f.Field("_sound", &PauseMenuController::_sound);
    f.Field("_effects", &PauseMenuController::_effects);
    f.Field("_quality", &PauseMenuController::_quality);
    f.Field("_modeControl", &PauseMenuController::_modeControl);
    f.Field("_languageES", &PauseMenuController::_languageES);
    f.Field("_languageEN", &PauseMenuController::_languageEN);
    f.Field("_languageJP", &PauseMenuController::_languageJP);
    f.Field("_labelLang", &PauseMenuController::_labelLang);
    f.Field("_closeGame", &PauseMenuController::_closeGame);
    f.Field("_quitLevel", &PauseMenuController::_quitLevel);
    f.Field("_resume", &PauseMenuController::_resume);
    f.Field("_modeGame", &PauseMenuController::_modeGame);
    f.Field("_title", &PauseMenuController::_title);
    f.Method("FadeOutComplete", &PauseMenuController::FadeOutComplete);
    f.Method("CamerasUpdate", &PauseMenuController::CamerasUpdate);
  }

  void Awake() override;

 protected:
  void SetTexts() override;
  void BindOwnButtons() override;
  // The level's input follows the new mode at once.
  void ControlModeChanged() override;

 private:
  // The confirm dialog with "confirmLost"; on confirm, the charge, then then.
  void ConfirmLeaving(Action then);

  EventController _eventControllerPause;
};

}  // namespace zg::_10_Modules::Menu

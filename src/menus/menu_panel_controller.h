// What the main menu and the pause menu have in common: the toggles (music, effects, quality,
// control mode), the language flags, the texts, and the slide-out report. The two panels'
// controllers (MainMenuController, PauseMenuController) add their own buttons and their own
// resume and close behaviour.
//
// At creation a panel takes the game manager and the data facade, sets up its
// "changeLanguage" raiser and binds its buttons; each time it is switched on it shows the texts
// of the current language and the current state of every toggle, so a panel opened after the
// other one changed something shows the change.
#pragma once

#include <functional>
#include <string>

#include "data/data_manager.h"
#include "menus/button_menu.h"
#include "menus/i_menu_controller.h"
#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/interface/ui_graphics.h"
#include "shell/event_controller.h"
#include "shell/game_manager.h"

namespace zg::_10_Modules::Menu {

class MenuPanelController : public engine::Component, public IMenuController {
 public:
  using Action = std::function<void()>;

  // The language codes of the three flags.
  static constexpr const char* kSpanish = "es";
  static constexpr const char* kEnglish = "en";
  static constexpr const char* kJapanese = "jp";
  // The control mode stored when the joystick is switched off.
  static constexpr const char* kButtonsControl = "Buttons";

  // Set in the template.
  engine::Ref<engine::Animator> _animator;  // default: the one on this object
  engine::Ref<ButtonMenu> _sound;
  engine::Ref<ButtonMenu> _effects;
  engine::Ref<ButtonMenu> _quality;
  engine::Ref<ButtonMenu> _modeControl;
  engine::Ref<ButtonMenu> _languageES;
  engine::Ref<ButtonMenu> _languageEN;
  engine::Ref<ButtonMenu> _languageJP;
  engine::Ref<engine::Text> _labelLang;
  engine::Ref<ButtonMenu> _closeGame;
  engine::Ref<ButtonMenu> _resume;
  engine::Ref<engine::Text> _title;

  // The toggles' states as last read.
  bool isJoystickActive = true;
  bool isMusic = true;
  bool isEffect = true;
  bool isHighQuality = false;

  engine::Animator* GetAnimator() override;
  void setFadeoutEvent(Action callback) override { _fadeOutComplete = std::move(callback); }
  // Called by the panel's animation when the slide-out ends: runs the stored action once.
  void FadeOutComplete();
  // Whether the panel is shown or sliding in (asked to slide in and not yet out again).
  bool IsSlidIn();
  // Every camera-quality component ("CameraQuality") updates its camera effects.
  void CamerasUpdate();

  // The toggles (each plays "buttonNav" on the interface channel first).
  void ToggleMusic();
  void ToggleEffects();
  void ToggleQuality();
  void ToggleControlMode();
  // Stores "lang", switches the text tables, raises "changeLanguage" with true, then shows the
  // panel's texts again and updates the flags.
  void SetLanguage(const std::string& code);

  void Awake() override;
  void OnEnable() override;

 protected:
  // The panel's own texts and buttons.
  virtual void SetTexts() = 0;
  virtual void BindOwnButtons() = 0;
  // After "typeControl" was stored: make the new mode take effect.
  virtual void ControlModeChanged();
  // The slide-out, for the resume buttons.
  void SlideOut();
  // Reads every toggle's state and shows it on its button.
  void ReadStates();
  // Binds a button of the panel to an action; a missing button is not bound.
  void Bind(const engine::Ref<ButtonMenu>& button, Action action);
  // Spends one unit of energy for a level left unfinished and clears "takeHeart".
  void ChargeLevelEnergy();

  _02_Scripts::GameManager::GameManager* gm = nullptr;
  _02_Scripts::GameManager::DataManager* dm = nullptr;
  Action _fadeOutComplete;
  EventController _eventControllerLang;
};

// "buttonNav" (or another effect) on the interface channel; nothing without a sound manager.
void PlayInterfaceEffect(const std::string& name);

}  // namespace zg::_10_Modules::Menu

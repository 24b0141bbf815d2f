/*
 * Runs what the menu panels share: the music, effects, quality and control toggles, the language
 * flags and the slide out. Awake takes the managers and attaches the listeners; OnEnable fills in
 * the captions and shows the current states. A toggle changes the setting at its owner, a manager
 * or the preferences, and then calls ReadStates, which reads it back and updates the buttons, so
 * the bool fields are copies of the last reading. SlideOut starts the closing, and FadeOutComplete
 * runs the stored action.
 */
#include "menus/menu_panel_controller.h"

#include <utility>

#include "common/global_settings.h"
#include "common/pref_keys.h"
#include "data/score_manager.h"
#include "platform/base/prefs.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "player/player_behaviour.h"
#include "shell/sound_manager.h"
#include "translate/locale_text.h"

namespace zg::_10_Modules::Menu {

using _02_Scripts::GameManager::GlobalSettings;
using _02_Scripts::GameManager::SoundManager;
using _02_Scripts::General::EventName;
using engine::PlayerPrefs;
using Translate::LocaleText;

namespace {

// MenuActions sets the same parameter to slide a panel in, so this name must match the one there.
constexpr const char* kSlideParameter = "FadeIn";

// Calls "updateCamera" on every component registered as "CameraQuality" in the loaded scenes
// and among the objects that survive scene loads.
void UpdateCameraQualities(engine::Scene& scene) {
  for (const auto& object : scene.objects()) {
    if (!object) continue;
    for (const auto& component : object->components()) {
      if (!component) continue;
      const engine::ComponentType* type = engine::ComponentRegistry::Of(*component);
      // The component is recognised by its registered name alone; under another name this loop
      // passes over it.
      if (type != nullptr && type->name == "CameraQuality") {
        engine::ComponentRegistry::Call(*component, "updateCamera");
      }
    }
  }
}

}  // namespace

void PlayInterfaceEffect(const std::string& name) {
  if (auto* sound = SoundManager::Instance()) sound->PlayGUIEffect(name);
}

engine::Animator* MenuPanelController::GetAnimator() {
  if (!_animator) _animator = GetComponent<engine::Animator>();
  return _animator.get();
}

void MenuPanelController::FadeOutComplete() {
  // The slot is emptied before the call, so a stored action runs once and may itself store a new
  // one; a repeated call does nothing.
  if (auto callback = std::exchange(_fadeOutComplete, nullptr)) callback();
}

void MenuPanelController::CamerasUpdate() {
  engine::Engine* current = engine::Engine::TryCurrent();
  if (current == nullptr) return;
  for (const auto& scene : current->scenes()) {
    if (scene) UpdateCameraQualities(*scene);
  }
  UpdateCameraQualities(current->persistentScene());
}

void MenuPanelController::Awake() {
  gm = _02_Scripts::GameManager::GameManager::Instance();
  dm = &_02_Scripts::GameManager::DataManager::Instance();
  _eventControllerLang.Init(EventName::changeLanguage);

  engine::Ref<MenuPanelController> self(this);
  auto guarded = [self](void (MenuPanelController::*action)()) {
    return [self, action] {
      if (self) (self.get()->*action)();
    };
  };
  Bind(_sound, guarded(&MenuPanelController::ToggleMusic));
  Bind(_effects, guarded(&MenuPanelController::ToggleEffects));
  Bind(_quality, guarded(&MenuPanelController::ToggleQuality));
  Bind(_modeControl, guarded(&MenuPanelController::ToggleControlMode));
  const std::pair<engine::Ref<ButtonMenu>*, const char*> flags[] = {
      {&_languageES, kSpanish}, {&_languageEN, kEnglish}, {&_languageJP, kJapanese}};
  for (const auto& [flag, code] : flags) {
    Bind(*flag, [self, lang = std::string(code)] {
      if (!self) return;
      PlayInterfaceEffect("buttonNav");
      self->SetLanguage(lang);
    });
  }
  // Comes last, so that gm, dm and the shared buttons are ready when the derived panel binds its
  // own.
  BindOwnButtons();
}

void MenuPanelController::OnEnable() {
  SetTexts();
  ReadStates();
}

void MenuPanelController::Bind(const engine::Ref<ButtonMenu>& button, Action action) {
  // A button that is unset or has no engine button is passed over, so a panel may leave out shared
  // buttons.
  if (!button) return;
  engine::Button* control = button->button();
  if (control == nullptr) return;
  control->onClick.AddListener(std::move(action));
}

void MenuPanelController::ReadStates() {
  if (auto* sound = SoundManager::Instance()) {
    isMusic = sound->GetMaster();
    isEffect = sound->GetEffect();
  }
  if (gm != nullptr) isHighQuality = gm->IsHighQuality();
  // Any stored value but kButtonsControl counts as joystick, even an unknown one.
  isJoystickActive = PlayerPrefs::GetString(PrefKeys::TYPE_CONTROL,
                                            GlobalSettings::DEFAULT_CONTROL) != kButtonsControl;
  if (_sound) _sound->SetValue(isMusic);
  if (_effects) _effects->SetValue(isEffect);
  if (_quality) _quality->SetValue(isHighQuality);
  if (_modeControl) _modeControl->SetValue(isJoystickActive);

  // With a stored code other than these three, no flag is shown as chosen.
  const std::string lang = PlayerPrefs::GetString(PrefKeys::LANG, kEnglish);
  if (_languageES) _languageES->SetValue(lang == kSpanish);
  if (_languageEN) _languageEN->SetValue(lang == kEnglish);
  if (_languageJP) _languageJP->SetValue(lang == kJapanese);
}

void MenuPanelController::ToggleMusic() {
  PlayInterfaceEffect("buttonNav");
  if (auto* sound = SoundManager::Instance()) sound->MasterOnOff();
  ReadStates();
}

void MenuPanelController::ToggleEffects() {
  PlayInterfaceEffect("buttonNav");
  if (auto* sound = SoundManager::Instance()) sound->EffectOnOff();
  ReadStates();
}

void MenuPanelController::ToggleQuality() {
  PlayInterfaceEffect("buttonNav");
  if (gm != nullptr) gm->QualityHighLow();
  ReadStates();
  // Follows the switch, so that updateCamera is called once the manager has changed the quality.
  CamerasUpdate();
}

void MenuPanelController::ToggleControlMode() {
  PlayInterfaceEffect("buttonNav");
  // Relies on isJoystickActive from the last ReadStates. If it is true, kButtonsControl is stored,
  // and the ReadStates below then makes the field false and shows the toggle as off.
  PlayerPrefs::SetString(PrefKeys::TYPE_CONTROL,
                         isJoystickActive ? kButtonsControl : GlobalSettings::DEFAULT_CONTROL);
  ControlModeChanged();
  ReadStates();
}

void MenuPanelController::ControlModeChanged() {
  // A dog in the scene steers with the new mode at once.
  if (auto* dog = _02_Scripts::Player::PlayerBehaviour::Instance()) {
    dog->SetControlMode(GlobalSettings::DEFAULT_CONTROL);
  }
}

void MenuPanelController::SetLanguage(const std::string& code) {
  PlayerPrefs::SetString(PrefKeys::LANG, code);
  // The language is switched before the event goes out, so listeners that call LocaleText::get
  // find the new one in place. LANG must be stored before ReadStates, which picks the flag from
  // it.
  LocaleText::setLang(code);
  _eventControllerLang.HandleEvent(true);
  SetTexts();
  ReadStates();
}

bool MenuPanelController::IsSlidIn() {
  engine::Animator* animator = GetAnimator();
  // The parameter tells which way the panel was last sent, not where it is: it is already false
  // while the panel is still sliding out.
  return gameObject().activeInHierarchy() && animator != nullptr &&
         animator->GetBool(kSlideParameter);
}

void MenuPanelController::SlideOut() {
  PlayInterfaceEffect("Whoosh");
  if (engine::Animator* animator = GetAnimator()) animator->SetBool(kSlideParameter, false);
}

void MenuPanelController::ChargeLevelEnergy() {
  auto ignore = [](const _02_Scripts::GameManager::Model::entities::CollectablesData&) {};
  // Just one of the two managers is called, so the 1 is not used twice. TAKE_HEART is set to 0
  // even when neither is there.
  if (auto* score = _02_Scripts::GameManager::ScoreManager::Instance()) {
    score->UseGixo(1, ignore);
  } else if (dm != nullptr) {
    dm->UseGixo(1, ignore);
  }
  PlayerPrefs::SetInt(PrefKeys::TAKE_HEART, 0);
}

}  // namespace zg::_10_Modules::Menu

// The level HUD: coin (gem), bone and balloon counters, the clock and the required time, the
// heart icons, the stamina bar, the letters G I X O and the HUD's buttons (pause, power-ups, and
// the game-over panel's continue, video and give-up buttons, wired in by the level kit).
//
// A passive view: the level controllers call it. It keeps two things of its own: the stamina
// bar's value, which is the level's stamina (the controller reads and writes it here), and the
// timer that hides the letters panel again a few seconds after a letter was taken (real time, so
// it also runs while play is paused).
//
// Every element may be left out of the HUD except the stamina bar, the bone label and the heart
// icons; an operation on an element that is not there does nothing. A missing required element
// is logged when the HUD wakes; without a stamina bar the stamina is kept here (0 to 100). The
// runner's HUD (runnerHud) has no hearts and no stamina bar, so only its bone label is required.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/global_settings.h"
#include "data/collectables_data.h"
#include "level/gui/coin_animation_controller.h"
#include "level/gui/heart_map.h"
#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_widgets.h"

namespace zg {

class LevelGUIController : public engine::Component {
 public:
  using Action = std::function<void()>;
  using CollectablesData = _02_Scripts::GameManager::Model::entities::CollectablesData;

  // Set in the scene, in this order.
  engine::Ref<engine::Text> coinLabel;                // the player's coin total
  engine::Ref<engine::Text> balloonLabel;             // balloons of this level
  engine::Ref<engine::Text> balloonLabelRequirement;  // "/" and the level's balloon count
  engine::Ref<engine::Text> boneLabel;                // bones of this play (required)
  engine::Ref<engine::Text> requiredLabel;            // kept for the scenes; nothing writes it
  engine::Ref<engine::Text> currentTime;              // the level clock
  engine::Ref<engine::Text> requiredTime;             // turns red once the time is passed
  std::vector<HeartMap> energyHeartMaps;              // the heart icons (required)
  engine::Ref<engine::Slider> staminaSlider;          // the stamina bar and value (required)
  engine::Ref<CoinAnimationController> _coinAnimationController;
  engine::Ref<engine::Animator> _coinAnimator;  // bool "FadeIn", state "Show"
  bool lettersHidden = false;  // the letters panel shows only for a while after a letter
  engine::Ref<engine::GameObject> _LettersContainer;
  engine::Ref<engine::GameObject> _GIXO_Complete;
  engine::Ref<engine::GameObject> _G_ON;
  engine::Ref<engine::GameObject> _G_OFF;
  engine::Ref<engine::GameObject> _I_ON;
  engine::Ref<engine::GameObject> _I_OFF;
  engine::Ref<engine::GameObject> _X_ON;
  engine::Ref<engine::GameObject> _X_OFF;
  engine::Ref<engine::GameObject> _O_ON;
  engine::Ref<engine::GameObject> _O_OFF;
  float showingLetters = _02_Scripts::GameManager::GlobalSettings::TIME_SHOWING_LETTERS;
  engine::Ref<engine::Button> addEnergy;      // continue for coins; its child label is set
  engine::Ref<engine::Button> closeGameOver;  // give up
  engine::Ref<engine::Button> _menuPauseButton;
  engine::Ref<engine::Button> showPowerUps;
  std::vector<engine::Ref<engine::GameObject>> hideInVictory;  // kept; the controller has its own
  engine::Ref<engine::Animator> bonusAnimator;                 // the runner's bonus, bool "InBonus"
  engine::Ref<engine::Button> ShowAdsGameOver;                 // continue for a rewarded video
  bool runnerHud = false;  // the runner's HUD: no hearts or stamina bar to require

  // Buttons: the action becomes a click listener; nothing when the button is absent.
  void SetButtonMenuPauseEvent(Action action);
  void SetShowAdsEvent(Action action);
  void SetEventButtonAddEnergy(Action action);
  void SetEventCloseGameOver(Action action);
  void SetButtonPowerUpEvent(Action action);

  int GetEnergyHeartCount() const;

  // The coin counter's animation.
  void SetAnimatorUpdateCoin(Action action);
  void SetAnimatorChangeState(Action action);
  void PlayEffectCoinCollected();

  void DisableMenuButton();
  void EnableMenuButton();

  // Letters.
  void InitLetters();
  void UpdateLetters(bool g, bool i, bool x, bool o);
  void ResetGixo();

  // Clock.
  void SetTime(const std::string& time);
  void SetRequiredTime(const std::string& time);
  void AlertTimeComplete();

  // Stamina: the bar's value, kept within its range.
  float GetStaminaSlide() const;
  void ResetStamina(int staminaMax);
  void StaminaUp(int staminaStepLow, int staminaMax);
  void StaminaDown(int step);
  void StaminaSetZero();

  // Counters and hearts.
  void UpdateBoneUI(int bones);
  void UpdateCollectables(const CollectablesData& data);
  void SetBalloonRequirement(int balloonRequired);
  void UpdateEnergyUI(int hearts);

  // The add-energy button's label.
  void SetButtonEnergyBuy();
  void SetLabelAddEnergyButton(bool _hasCoins);

  // The runner's letter bonus banner.
  void InitBonusRunner();
  void FinishBonusRunner();

  // State for the level controllers and tests.
  bool HasTimeLabel() const { return hastTimelabel; }
  bool IsShowingLetters() const { return lettersInDisplay; }
  float SecondsLeftShowingLetters() const { return timeShowingLetters; }

  void Awake() override;
  void Update() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("coinLabel", &LevelGUIController::coinLabel);
    f.Field("balloonLabel", &LevelGUIController::balloonLabel);
    f.Field("balloonLabelRequirement", &LevelGUIController::balloonLabelRequirement);
    f.Field("boneLabel", &LevelGUIController::boneLabel);
    f.Field("requiredLabel", &LevelGUIController::requiredLabel);
    f.Field("currentTime", &LevelGUIController::currentTime);
    f.Field("requiredTime", &LevelGUIController::requiredTime);
    f.Field("energyHeartMaps", &LevelGUIController::energyHeartMaps);
    f.Field("staminaSlider", &LevelGUIController::staminaSlider);
    f.Field("_coinAnimationController", &LevelGUIController::_coinAnimationController);
    f.Field("_coinAnimator", &LevelGUIController::_coinAnimator);
    f.Field("lettersHidden", &LevelGUIController::lettersHidden);
    f.Field("_LettersContainer", &LevelGUIController::_LettersContainer);
    f.Field("_GIXO_Complete", &LevelGUIController::_GIXO_Complete);
    f.Field("_G_ON", &LevelGUIController::_G_ON);
    f.Field("_G_OFF", &LevelGUIController::_G_OFF);
    f.Field("_I_ON", &LevelGUIController::_I_ON);
    f.Field("_I_OFF", &LevelGUIController::_I_OFF);
    f.Field("_X_ON", &LevelGUIController::_X_ON);
    f.Field("_X_OFF", &LevelGUIController::_X_OFF);
    f.Field("_O_ON", &LevelGUIController::_O_ON);
    f.Field("_O_OFF", &LevelGUIController::_O_OFF);
    f.Field("showingLetters", &LevelGUIController::showingLetters);
    f.Field("addEnergy", &LevelGUIController::addEnergy);
    f.Field("closeGameOver", &LevelGUIController::closeGameOver);
    f.Field("_menuPauseButton", &LevelGUIController::_menuPauseButton);
    f.Field("showPowerUps", &LevelGUIController::showPowerUps);
    f.Field("hideInVictory", &LevelGUIController::hideInVictory);
    f.Field("bonusAnimator", &LevelGUIController::bonusAnimator);
    f.Field("ShowAdsGameOver", &LevelGUIController::ShowAdsGameOver);
    f.Field("runnerHud", &LevelGUIController::runnerHud);
    f.Method("InitLetters", &LevelGUIController::InitLetters);
    f.Method("ResetGixo", &LevelGUIController::ResetGixo);
    f.Method("AlertTimeComplete", &LevelGUIController::AlertTimeComplete);
    f.Method("StaminaSetZero", &LevelGUIController::StaminaSetZero);
    f.Method("DisableMenuButton", &LevelGUIController::DisableMenuButton);
    f.Method("EnableMenuButton", &LevelGUIController::EnableMenuButton);
    f.Method("PlayEffectCoinCollected", &LevelGUIController::PlayEffectCoinCollected);
    f.Method("SetButtonEnergyBuy", &LevelGUIController::SetButtonEnergyBuy);
    f.Method("InitBonusRunner", &LevelGUIController::InitBonusRunner);
    f.Method("FinishBonusRunner", &LevelGUIController::FinishBonusRunner);
  }

 private:
  static void AddClick(const engine::Ref<engine::Button>& button, Action action);
  static void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text);
  void SetStamina(float value);
  void SetAddEnergyText(const std::string& key, const std::string& defaultValue);

  bool hastTimelabel = false;         // a clock label is present (found when the HUD wakes)
  float timeShowingLetters = 0;       // seconds the letters panel stays up
  bool lettersInDisplay = false;      // the letters panel is up for a while
  float staminaWithoutBar_ = 100.0f;  // the stamina when the HUD has no stamina bar
};

}  // namespace zg

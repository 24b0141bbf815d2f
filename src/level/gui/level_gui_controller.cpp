#include "level/gui/level_gui_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/interface/rect_transform.h"
#include "shell/sound_manager.h"
#include "translate/locale_text.h"

namespace zg {

namespace {

using _02_Scripts::GameManager::SoundManager;
using _10_Modules::Translate::LocaleText;

// The range of the stamina when the HUD has no bar to hold it.
constexpr float kStaminaMin = 0.0f;
constexpr float kStaminaMax = 100.0f;

void PlayEffect(const std::string& name) {
  if (auto* sound = SoundManager::Instance()) sound->PlayEffect(name);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void LevelGUIController::Awake() {
  hastTimelabel = static_cast<bool>(currentTime);

  const std::string path = engine::HierarchyPath(gameObject());
  if (!staminaSlider && !runnerHud) {
    engine::Log::Errorf(
        "[LevelGUIController] '{}': field 'staminaSlider' is not set; the stamina is kept "
        "without a bar",
        path);
  }
  if (!boneLabel) {
    engine::Log::Errorf(
        "[LevelGUIController] '{}': field 'boneLabel' is not set; the bones are not shown", path);
  }
  if (energyHeartMaps.empty() && !runnerHud) {
    engine::Log::Errorf(
        "[LevelGUIController] '{}': field 'energyHeartMaps' is empty; the level has no hearts",
        path);
  }
  for (std::size_t i = 0; i < energyHeartMaps.size(); ++i) {
    if (!energyHeartMaps[i].heart) {
      engine::Log::Errorf(
          "[LevelGUIController] '{}': field 'energyHeartMaps' item {}: 'heart' is not set; that "
          "heart is counted but not drawn",
          path, i);
    }
  }
  if (!std::isfinite(showingLetters) || showingLetters < 0.0f) {
    engine::Log::Errorf(
        "[LevelGUIController] '{}': field 'showingLetters' is {}, but it must be 0 or more "
        "seconds; using {}",
        path, showingLetters, _02_Scripts::GameManager::GlobalSettings::TIME_SHOWING_LETTERS);
    showingLetters = _02_Scripts::GameManager::GlobalSettings::TIME_SHOWING_LETTERS;
  }
}

void LevelGUIController::Update() {
  if (!lettersInDisplay) return;
  // Real time: the panel also goes away while play is paused.
  timeShowingLetters -= engine::Time::unscaledDeltaTime();
  if (timeShowingLetters < 0.0f) {
    lettersInDisplay = false;
    SetActive(_LettersContainer, false);
  }
}

// ---------------------------------------------------------------------------------------------
// Buttons

void LevelGUIController::AddClick(const engine::Ref<engine::Button>& button, Action action) {
  if (!button || !action) return;
  button->onClick.AddListener(std::move(action));
}

void LevelGUIController::SetButtonMenuPauseEvent(Action action) {
  AddClick(_menuPauseButton, std::move(action));
}

void LevelGUIController::SetShowAdsEvent(Action action) {
  AddClick(ShowAdsGameOver, std::move(action));
}

void LevelGUIController::SetEventButtonAddEnergy(Action action) {
  AddClick(addEnergy, std::move(action));
}

void LevelGUIController::SetEventCloseGameOver(Action action) {
  AddClick(closeGameOver, std::move(action));
}

void LevelGUIController::SetButtonPowerUpEvent(Action action) {
  AddClick(showPowerUps, std::move(action));
}

void LevelGUIController::DisableMenuButton() {
  if (_menuPauseButton) _menuPauseButton->interactable = false;
}

void LevelGUIController::EnableMenuButton() {
  if (_menuPauseButton) _menuPauseButton->interactable = true;
}

int LevelGUIController::GetEnergyHeartCount() const {
  return static_cast<int>(energyHeartMaps.size());
}

// ---------------------------------------------------------------------------------------------
// The coin counter's animation

void LevelGUIController::SetAnimatorUpdateCoin(Action action) {
  if (_coinAnimationController) _coinAnimationController->SetUpdateCallback(std::move(action));
}

void LevelGUIController::SetAnimatorChangeState(Action action) {
  if (!_coinAnimator) return;
  _coinAnimator->SetBool("FadeIn", false);
  if (!_coinAnimationController) return;
  engine::Ref<engine::Animator> animator = _coinAnimator;
  _coinAnimationController->ChangeState([action = std::move(action), animator] {
    if (action) action();
    // Back to rest, so that the next coin plays the pop again.
    if (animator) animator->SetBool("FadeIn", false);
  });
}

void LevelGUIController::PlayEffectCoinCollected() {
  if (!_coinAnimator) return;
  _coinAnimator->SetBool("FadeIn", true);
  // A coin taken while the pop still plays starts it again from the beginning.
  if (_coinAnimator->GetBool("FadeIn")) _coinAnimator->Play("Show", 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Letters

void LevelGUIController::InitLetters() {
  for (const auto* on : {&_G_ON, &_I_ON, &_X_ON, &_O_ON}) SetActive(*on, false);
  for (const auto* off : {&_G_OFF, &_I_OFF, &_X_OFF, &_O_OFF}) SetActive(*off, true);
  if (!lettersHidden) SetActive(_LettersContainer, true);
}

void LevelGUIController::UpdateLetters(bool g, bool i, bool x, bool o) {
  if (lettersHidden && _LettersContainer) {
    _LettersContainer->SetActive(true);
    lettersInDisplay = true;
    timeShowingLetters = showingLetters;
  }
  if (!_G_ON || !_I_ON || !_X_ON || !_O_ON) return;

  _G_ON->SetActive(g);
  _I_ON->SetActive(i);
  _X_ON->SetActive(x);
  _O_ON->SetActive(o);

  int taken = 0;
  for (const auto* on : {&_G_ON, &_I_ON, &_X_ON, &_O_ON}) {
    if ((*on)->activeSelf()) ++taken;
  }
  if (taken >= 1 && taken <= 3) {
    PlayEffect("HUD_AddLetters" + std::to_string(taken));
  } else if (taken == 4) {
    PlayEffect("HUD_AllLetters");
    SetActive(_GIXO_Complete, true);
  }
}

void LevelGUIController::ResetGixo() {
  SetActive(_GIXO_Complete, false);
  UpdateLetters(false, false, false, false);
}

// ---------------------------------------------------------------------------------------------
// Clock

void LevelGUIController::SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

void LevelGUIController::SetTime(const std::string& time) {
  if (hastTimelabel) SetLabel(currentTime, time);
}

void LevelGUIController::SetRequiredTime(const std::string& time) {
  SetLabel(requiredTime, time);
}

void LevelGUIController::AlertTimeComplete() {
  if (requiredTime) requiredTime->color = engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
}

// ---------------------------------------------------------------------------------------------
// Stamina

float LevelGUIController::GetStaminaSlide() const {
  return staminaSlider ? staminaSlider->value() : staminaWithoutBar_;
}

void LevelGUIController::SetStamina(float value) {
  if (staminaSlider) {
    staminaSlider->set_value(value);  // the bar keeps the value within its range
  } else if (std::isfinite(value)) {
    staminaWithoutBar_ = std::clamp(value, kStaminaMin, kStaminaMax);
  }
}

void LevelGUIController::ResetStamina(int staminaMax) {
  SetStamina(static_cast<float>(staminaMax));
}

void LevelGUIController::StaminaUp(int staminaStepLow, int staminaMax) {
  const float value = GetStaminaSlide();
  if (value < static_cast<float>(staminaMax))
    SetStamina(value + static_cast<float>(staminaStepLow));
}

void LevelGUIController::StaminaDown(int step) {
  SetStamina(GetStaminaSlide() - static_cast<float>(step));
}

void LevelGUIController::StaminaSetZero() {
  SetStamina(0.0f);
}

// ---------------------------------------------------------------------------------------------
// Counters and hearts

void LevelGUIController::UpdateBoneUI(int bones) {
  SetLabel(boneLabel, std::to_string(bones));
}

void LevelGUIController::UpdateCollectables(const CollectablesData& data) {
  SetLabel(coinLabel, std::to_string(data.coins));
  SetLabel(balloonLabel, std::to_string(data.airBalloons));
}

void LevelGUIController::SetBalloonRequirement(int balloonRequired) {
  SetLabel(balloonLabelRequirement, "/" + std::to_string(balloonRequired));
}

void LevelGUIController::UpdateEnergyUI(int hearts) {
  for (const HeartMap& map : energyHeartMaps) {
    if (!map.heart) continue;
    if (hearts < map.index) {
      map.heart->emptyHeart();
    } else {
      map.heart->fullHeart();
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The add-energy button's label

void LevelGUIController::SetAddEnergyText(const std::string& key, const std::string& defaultValue) {
  if (!addEnergy) return;
  if (auto* label = addEnergy->gameObject().GetComponentInChildren<engine::Text>(true)) {
    label->text = LocaleText::get(key, defaultValue, true);
  }
}

void LevelGUIController::SetButtonEnergyBuy() {
  SetAddEnergyText("buyCoins", "BUY COINS TO CONTINUE");
}

void LevelGUIController::SetLabelAddEnergyButton(bool _hasCoins) {
  if (_hasCoins) {
    SetAddEnergyText("buyCoins", "BUY COINS TO CONTINUE");
  } else {
    SetAddEnergyText("addEnergy", "ADD ENERGY");
  }
}

// ---------------------------------------------------------------------------------------------
// The runner's bonus banner

void LevelGUIController::InitBonusRunner() {
  if (bonusAnimator) bonusAnimator->SetBool("InBonus", true);
}

void LevelGUIController::FinishBonusRunner() {
  if (bonusAnimator) bonusAnimator->SetBool("InBonus", false);
}

ZG_REGISTER_COMPONENT(LevelGUIController);

}  // namespace zg

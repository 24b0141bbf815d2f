// AbsLevelControllerBase (one of its five files, by concern): hearts, energy and stamina. A hit
// takes a heart and some energy; a stamina bar run empty takes a heart and fills again; the stamina
// refills a step at a time while the dog rests. No hearts or no energy left ends the play (EndPlay,
// in abs_level_controller_finish.cpp).
#include "level/abs_level_controller_base.h"

#include "level/abs_level_controller_sound.h"
#include "level/gui/level_gui_controller.h"
#include "platform/base/log.h"
#include "player/power_up_effects.h"

namespace zg {

namespace {

using level_controller_sound::PlayEffect;

}  // namespace

// ---------------------------------------------------------------------------------------------
// The HUD's stamina bar and hearts

float AbsLevelControllerBase::Stamina() const {
  const LevelGUIController* hud = levelGuiController.get();
  return hud != nullptr ? hud->GetStaminaSlide() : 0.0f;
}

int AbsLevelControllerBase::HeartCount() const {
  const LevelGUIController* hud = levelGuiController.get();
  return hud != nullptr ? hud->GetEnergyHeartCount() : 0;
}

// ---------------------------------------------------------------------------------------------
// Hearts and energy

void AbsLevelControllerBase::HeartUp() {
  if (hearts < HeartCount()) {
    hearts += 1;
    UpdateEnergyUI();
  }
}

void AbsLevelControllerBase::HeartsDown() {
  hearts -= 1;
  UpdateEnergyUI();
  if (hearts <= 0) EndPlay();
}

void AbsLevelControllerBase::EnergyDown(int lost) {
  // The invincibility power-up: hazards and enemies take nothing while the shield is on.
  if (_02_Scripts::Player::DogShield::IsShielded()) {
    engine::Log::Infof("[LevelController] The dog's shield took a hit; hearts stay at {}", hearts);
    return;
  }
  HeartsDown();
  _energy -= lost;
  UpdateEnergyUI();
  if (_energy <= 0) EndPlay();
}

// ---------------------------------------------------------------------------------------------
// Stamina

void AbsLevelControllerBase::StaminaReset() {
  if (LevelGUIController* hud = levelGuiController.get()) hud->ResetStamina(staminaMax);
}

void AbsLevelControllerBase::StaminaUp() {
  if (LevelGUIController* hud = levelGuiController.get()) {
    hud->StaminaUp(staminaStepLow, staminaMax);
  }
}

void AbsLevelControllerBase::StaminaDown(int step) {
  LevelGUIController* hud = levelGuiController.get();
  const float before = Stamina();
  if (hud != nullptr) {
    if (before > 0.0f) {
      hud->StaminaDown(step);
    } else {
      hud->StaminaSetZero();
    }
  }
  if (before <= 0.0f) {
    HeartsDown();
    PlayEffect("dogHitA");
    StaminaReset();
  }
  lastStaminaChangeTime = 0.0f;
}

}  // namespace zg

#include "level/gui/level_hud_dev_panel.h"

#include <fmt/format.h>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"

namespace zg {

void LevelHUDDevPanel::Start() {
  if (!hud) {
    engine::Log::Error("[DevHUD] field 'hud' is not set; nothing to show");
    return;
  }
  collectables_.coins = 17;
  collectables_.airBalloons = 1;
  hud->SetButtonMenuPauseEvent([] { engine::Log::Info("[DevHUD] pause pressed"); });
  hud->SetButtonPowerUpEvent([] { engine::Log::Info("[DevHUD] power-ups pressed"); });
  hud->SetAnimatorUpdateCoin([this] { Refresh(); });
  hud->SetAnimatorChangeState([] {});
  hud->InitLetters();
  hud->SetBalloonRequirement(3);
  hud->SetRequiredTime("01:30");
  hud->UpdateEnergyUI(2);
  hud->ResetStamina(100);
  hud->StaminaDown(35);
  auto has = [this](char letter) { return letters.find(letter) != std::string::npos; };
  hud->UpdateLetters(has('G'), has('I'), has('X'), has('O'));
  clock_ = clockStart;
  Refresh();
}

void LevelHUDDevPanel::Update() {
  if (!hud) return;
  clock_ += engine::Time::deltaTime();
  const int seconds = static_cast<int>(clock_);
  hud->SetTime(fmt::format("{:02}:{:02}", seconds / 60, seconds % 60));
  if (clock_ > 90.0f) hud->AlertTimeComplete();  // past the 01:30 shown as required

  sincePickup_ += engine::Time::deltaTime();
  if (secondsPerPickup > 0.0f && sincePickup_ >= secondsPerPickup) {
    sincePickup_ = 0.0f;
    ++collectables_.coins;  // shown when the gem counter's pop reaches its number
    hud->PlayEffectCoinCollected();
    hud->UpdateBoneUI(++bones_);
  }
}

void LevelHUDDevPanel::Refresh() {
  hud->UpdateBoneUI(bones_);
  hud->UpdateCollectables(collectables_);
}

ZG_REGISTER_COMPONENT(LevelHUDDevPanel);

}  // namespace zg

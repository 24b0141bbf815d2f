// AbsLevelControllerBase (one of its five files, by concern): what the dog picks up (bones, coins,
// balloons, special items) and the HUD refreshes of the counters, the letters and the hearts. A
// hundred bones bring a heart back; coins and balloons go to the score manager (else the storage)
// at once.
#include "level/abs_level_controller_base.h"

#include "data/data_manager.h"
#include "data/score_manager.h"
#include "level/abs_level_controller_sound.h"
#include "level/gui/level_gui_controller.h"
#include "platform/base/log.h"

namespace zg {

namespace {

using _02_Scripts::GameManager::ScoreManager;
using _02_Scripts::GameManager::Model::entities::CollectablesData;
using level_controller_sound::PlayEffect;

}  // namespace

// ---------------------------------------------------------------------------------------------
// HUD

void AbsLevelControllerBase::UpdateBoneUI() {
  if (LevelGUIController* hud = levelGuiController.get()) hud->UpdateBoneUI(_bones);
}

void AbsLevelControllerBase::UpdateLetters() {
  if (LevelGUIController* hud = levelGuiController.get()) {
    hud->UpdateLetters(_hasLetterG, _hasLetterI, _hasLetterX, _hasLetterO);
  }
}

void AbsLevelControllerBase::UpdateEnergyUI() {
  if (LevelGUIController* hud = levelGuiController.get()) hud->UpdateEnergyUI(hearts);
}

void AbsLevelControllerBase::UpdateCollectables() {
  if (dm == nullptr) return;
  const engine::Ref<AbsLevelControllerBase> self(this);
  dm->GetScore([self](CollectablesData data) {
    if (!self) return;
    self->_coins = data.coins;
    // The balloon counter shows this level's balloons, not the player's total.
    data.airBalloons = self->_balloon;
    if (LevelGUIController* hud = self->levelGuiController.get()) hud->UpdateCollectables(data);
  });
}

void AbsLevelControllerBase::EventCoinsChange(int coins) {
  _coins = coins;
}

// ---------------------------------------------------------------------------------------------
// Bones, coins, balloons and specials

void AbsLevelControllerBase::AddBone() {
  _bones += 1;
  PlayEffect("HUD_AddBone");
  if (_bones >= boneInterval * 100) {
    HeartUp();
    boneInterval += 1;
  }
  UpdateBoneUI();
}

void AbsLevelControllerBase::AddCoin() {
  PlayEffect("HUD_AddGem");
  if (LevelGUIController* hud = levelGuiController.get()) hud->PlayEffectCoinCollected();
  _coins += 1;
  if (_coinListener) {
    _coinListener();
  } else {
    engine::Log::Debug("EL CALLBACK ES NULO");
  }
  const engine::Ref<AbsLevelControllerBase> self(this);
  auto setCoins = [self](const CollectablesData& data) {
    if (self) self->_coins = data.coins;
  };
  if (ScoreManager* score = ScoreManager::Instance()) {
    score->AddCoins(1, setCoins);
  } else if (dm != nullptr) {
    dm->AddCoins(1, setCoins);
  }
}

void AbsLevelControllerBase::AddBalloon() {
  _balloon += 1;
  PlayEffect("HUD_AddPuzzle");
  auto ignore = [](const CollectablesData&) {};
  if (ScoreManager* score = ScoreManager::Instance()) {
    score->AddBalloons(1, ignore);
  } else if (dm != nullptr) {
    dm->AddBalloons(1, ignore);
  }
  UpdateCollectables();
}

void AbsLevelControllerBase::AddSpecial() {
  specialItems += 1;
}

}  // namespace zg

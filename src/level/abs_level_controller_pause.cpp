// AbsLevelControllerBase (one of its five files, by concern): stopping and resuming play. The pause
// menu (its button or the back key) and the power-up chooser stop time while they are open; after a
// game over the player may continue, for coins (the price grows with each game over) or for a
// rewarded video (at most maxAdsIntent per play), and play resumes with full hearts and energy.
#include "level/abs_level_controller_base.h"

#include <string>
#include <utility>

#include "ads/ad_manager.h"
#include "data/data_manager.h"
#include "level/abs_level_controller_sound.h"
#include "level/gui/level_gui_controller.h"
#include "level/i_power_ups_selector.h"
#include "level/summary/summary_controller.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "player/knockable.h"
#include "shell/sound_manager.h"
#include "shell/ui_manager.h"

namespace zg {

namespace {

using _02_Scripts::GameManager::SoundManager;
using _02_Scripts::GameManager::UIManager;
using _02_Scripts::GameManager::Model::entities::CollectablesData;
using level_controller_sound::MoveToChannel1;
using level_controller_sound::MoveToChannel2;
using level_controller_sound::PlayEffect;
using level_controller_sound::Sound;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Pausing

void AbsLevelControllerBase::initTimeStop() {
  engine::Time::set_timeScale(0.0f);
  gamePaused = true;
  initPause();
}

void AbsLevelControllerBase::endTimeStop(bool scale) {
  gamePaused = false;
  if (scale) engine::Time::set_timeScale(1.0f);
  if (LevelGUIController* hud = levelGuiController.get()) hud->EnableMenuButton();
  FinishPause();
}

void AbsLevelControllerBase::OpenPauseMenu() {
  // Over the game-over panel or the victory screen there is no play to pause; nor while a game
  // over waits to be resumed without a panel (the introduction's refill would resume play under
  // the open menu).
  if (isSummaryOpen || isFinished || inGameOver_) return;
  PlayEffect("buttonNav", true);
  auto* menu = _menuManager.get();
  if (menu == nullptr) {
    engine::Log::Warningf("[LevelController] '{}' has no _menuManager: the pause menu cannot open",
                          gameObject().name());
    return;
  }
  menu->ShowPauseMenu();
  MoveToChannel2();
  initTimeStop();
  if (LevelGUIController* hud = levelGuiController.get()) hud->DisableMenuButton();
}

bool AbsLevelControllerBase::OnBackButton() {
  if (isSummaryOpen || isFinished || inGameOver_) return false;
  if (!gamePaused) {
    OpenPauseMenu();
    return true;
  }
  // Over the power-up chooser the key closes it, as its close button does; play resumes once
  // it has slid out.
  if (_powerUpSelector && _powerUpSelector->activeSelf() && _powerUpsController != nullptr &&
      powerUpsComponent_) {
    _powerUpsController->Close();
    return true;
  }
  if (IPauseMenu* menu = _menuManager.get()) menu->ResumeFromPauseMenu();
  return true;
}

void AbsLevelControllerBase::OpenPowerUp() {
  if (isSummaryOpen || isFinished || gamePaused) return;
  PlayEffect("buttonNav", true);
  if (_powerUpsController == nullptr || !powerUpsComponent_ || !_powerUpSelector) return;
  MoveToChannel2();
  initTimeStop();
  _powerUpSelector->SetActive(true);
  const engine::Ref<AbsLevelControllerBase> self(this);
  _powerUpsController->FadeIn([self] {
    if (!self) return;
    if (self->_powerUpSelector) self->_powerUpSelector->SetActive(false);
    MoveToChannel1();
    self->endTimeStop(true);
  });
}

// ---------------------------------------------------------------------------------------------
// Resuming after a game over

void AbsLevelControllerBase::ResumePlay() {
  inGameOver_ = false;
  isSummaryOpen = false;
  endTimeStop(true);
  _energy = 100;
  hearts = HeartCount();
  UpdateEnergyUI();
  MoveToChannel1();
  if (SoundManager* sound = Sound()) sound->UnMuteOnlyEffect();
}

// ---------------------------------------------------------------------------------------------
// The continue offer

int AbsLevelControllerBase::coinsRequiredToContinue() const {
  const int base = countDead - adsIntent;
  return base * base * stepsRequiredCoins;
}

void AbsLevelControllerBase::ShowMarket(const Action& /*callback*/) {
  if (UIManager* ui = UIManager::Instance()) ui->ShowMarket("Coins");
}

void AbsLevelControllerBase::HideMarket(const Action& /*callback*/) {
  PlayEffect("buttonNav");
  if (UIManager* ui = UIManager::Instance()) ui->HideMarket();
}

void AbsLevelControllerBase::FadeOutSummaryThen(Action then) {
  if (SummaryController* summary = summaryController.get()) {
    summary->FadeOut(std::move(then));
  } else {
    then();
  }
}

void AbsLevelControllerBase::onClickAddEnergy() {
  PlayEffect("buttonNav");
  // Only while the offer stands, and once: a second tap during the fade would pay twice.
  if (!isSummaryOpen || continuing_ || addButtonPress) return;
  if (_coins >= coinsRequiredToContinue()) {
    RechargeEnergy();
  } else {
    if (LevelGUIController* hud = levelGuiController.get()) hud->SetButtonEnergyBuy();
    OfferToBuy();
  }
}

void AbsLevelControllerBase::RechargeEnergy() {
  continuing_ = true;
  const int price = coinsRequiredToContinue();
  const engine::Ref<AbsLevelControllerBase> self(this);
  FadeOutSummaryThen([self, price] {
    if (!self) return;
    self->continuing_ = false;
    self->isSummaryOpen = false;
    if (self->dm != nullptr) {
      self->dm->UseCoins(price, [self](CollectablesData data) {
        if (!self) return;
        self->_coins = data.coins;
        data.airBalloons = self->_balloon;
        if (LevelGUIController* hud = self->levelGuiController.get()) {
          hud->UpdateCollectables(data);
        }
      });
    }
    self->ResumePlay();
    if (self->_knockable) self->_knockable->SetImmune(true);
  });
}

void AbsLevelControllerBase::OfferToBuy() {
  ShowMarket(nullptr);
}

void AbsLevelControllerBase::onClickShowAds() {
  if (adsIntent < maxAdsIntent) {
    ShowAdGameOver();
  } else {
    PlayEffect("buttonNotBuy", true);
  }
}

void AbsLevelControllerBase::ShowAdGameOver() {
  if (addButtonPress || continuing_ || !isSummaryOpen) return;
  addButtonPress = true;
  const engine::Ref<AbsLevelControllerBase> self(this);
  ShowAd(
      GlobalSettings::PLACEMENT_LEVELCONTINUE,
      [self] {
        if (!self) return;
        self->addButtonPress = false;
        self->adsIntent += 1;
        self->continuing_ = true;
        self->FadeOutSummaryThen([self] {
          if (!self) return;
          self->continuing_ = false;
          self->ResumePlay();
          self->ShowAdsComplete();
        });
      },
      [self] {
        if (self) self->addButtonPress = false;
      },
      [self] {
        if (self) self->addButtonPress = false;
      });
}

void AbsLevelControllerBase::ShowAd(const std::string& placement, Action finished, Action skipped,
                                    Action failed) {
  _10_Modules::Ads::AdManager* ads = _AdManager.get();
  if (ads == nullptr) {
    if (UIManager* ui = UIManager::Instance()) ads = ui->adManager.get();
  }
  if (ads == nullptr) {
    engine::Log::Warningf("[LevelController] No ad manager: the video '{}' cannot be shown",
                          placement);
    failed();
    return;
  }
  ads->ShowAd(placement, std::move(finished), std::move(skipped), std::move(failed));
}

}  // namespace zg

#include "level/abs_level_controller_base.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ads/ad_manager.h"
#include "common/pref_keys.h"
#include "data/data_manager.h"
#include "data/score_manager.h"
#include "level/gui/level_gui_controller.h"
#include "level/i_power_ups_selector.h"
#include "level/summary/summary_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/base/culture.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/transform.h"
#include "player/knockable.h"
#include "player/player_behaviour.h"
#include "shell/game_manager.h"
#include "shell/in_game_events.h"
#include "shell/sound_manager.h"
#include "shell/ui_manager.h"
#include "translate/locale_text.h"

namespace zg {

namespace {

using _02_Scripts::GameManager::GameManager;
using _02_Scripts::GameManager::ScoreManager;
using _02_Scripts::GameManager::SoundManager;
using _02_Scripts::GameManager::UIManager;
using _02_Scripts::GameManager::Model::entities::CollectablesData;
using _10_Modules::Translate::LocaleText;
using engine::PlayerPrefs;

constexpr const char* kLastLevelName = "newBrazil10";

SoundManager* Sound() {
  return SoundManager::Instance();
}

void PlayEffect(const std::string& channel, bool forcePlayInPause = false) {
  if (SoundManager* sound = Sound()) sound->PlayEffect(channel, forcePlayInPause);
}
void MoveToChannel1() {
  if (SoundManager* sound = Sound()) sound->MoveToChannel1();
}
void MoveToChannel2() {
  if (SoundManager* sound = Sound()) sound->MoveToChannel2();
}

// "mm:ss" of whole seconds, two digits each (65.4 s shows 01:05).
std::string ClockText(float seconds) {
  const int whole = std::max(0, static_cast<int>(std::floor(seconds)));
  return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and start

void AbsLevelControllerBase::Awake() {
  GameManager* gm = GameManager::Instance();
  if (gm != nullptr) levelDescriptor = gm->GetLevelDescriptor();
  if (gm != nullptr && levelDescriptor) nameLevel = levelDescriptor->GetScene();
  const engine::Ref<AbsLevelControllerBase> self(this);
  LevelGUIController* hud = levelGuiController.get();
  if (hud == nullptr) {
    engine::Log::Errorf(
        "[LevelController] '{}' has no levelGuiController: the HUD, hearts and stamina are "
        "not shown",
        gameObject().name());
  }
  if (hud != nullptr)
    hud->SetButtonMenuPauseEvent([self] {
      if (self) self->OpenPauseMenu();
    });
  if (UIManager* ui = UIManager::Instance()) ui->HideVictory();
  if (gm != nullptr) _liveSettingsManager = gm->getLiveSettingsManager();
  if (hud != nullptr)
    hud->SetShowAdsEvent([self] {
      if (self) self->onClickShowAds();
    });
  hearts = HeartCount();
  dm = gm != nullptr ? &gm->getStorage() : &_02_Scripts::GameManager::DataManager::Instance();
  if (ScoreManager* score = ScoreManager::Instance()) {
    // The score manager outlives the level: the listener checks that this controller is alive.
    score->SetScoreEvent([self](const CollectablesData& data) {
      if (self) self->EventCoinsChange(data.coins);
    });
  }
  if (hud != nullptr) {
    hud->SetAnimatorUpdateCoin([self] {
      if (self) self->UpdateCollectables();
    });
    hud->SetAnimatorChangeState([self] {
      if (self) self->HideCoinFeedback();
    });
  }
  MoveToChannel1();
  if (hud != nullptr) hud->InitLetters();
  if (engine::GameObject* dog = engine::GameObject::FindWithTag("Player")) {
    _vuskaleo = dog;
    _knockable = dog->GetComponent<_02_Scripts::Player::Knockable>();
  }
  if (auto* menu = _menuManager.get()) {
    _menuManager.component()->gameObject().SetActive(true);
    menu->setFadeOutCallback([self] {
      if (!self) return;
      MoveToChannel1();
      self->endTimeStop(true);
    });
  }
  InitGame();
}

void AbsLevelControllerBase::Start() {
  engine::Time::set_timeScale(1.0f);
  if (InGameEvents* events = _analyticsGameEvents.get()) {
    const std::string country = dm != nullptr ? dm->GetCurrentCountryDescription().GetName() : "";
    events->init(country, levelDescriptor ? levelDescriptor->GetName() : nameLevel,
                 levelDescriptor ? levelDescriptor->GetId() : 0);
  }
  UpdateBoneUI();
  UpdateCollectables();
  UpdateEnergyUI();
  // The required-time label sits inside the kit's HUD, out of the level scene's reach: it shows
  // the level's own target.
  if (LevelGUIController* hud = levelGuiController.get(); hud != nullptr && secondsRequired > 0) {
    hud->SetRequiredTime(ClockText(secondsRequired));
  }
  StartGame();
  if (InGameEvents* events = _analyticsGameEvents.get()) events->LevelStart();
  const engine::Ref<AbsLevelControllerBase> self(this);
  if (GameManager* gm = GameManager::Instance()) {
    const engine::Ref<engine::Component> owner(this);
    gm->SetLevelEvent(
        [self](EventLevel e) {
          if (self) self->OnLevelEvent(e);
        },
        owner);
    gm->SetLevelEventRemember(
        [self](EventLevel e, const std::string& key) {
          if (self) self->processRememberGameEvents(e, key);
        },
        owner);
  }
  if (LevelGUIController* hud = levelGuiController.get()) {
    hud->SetEventButtonAddEnergy([self] {
      if (self) self->onClickAddEnergy();
    });
    hud->SetEventCloseGameOver([self] {
      if (self) self->LostMatch();
    });
  }
  if (isTutorial && tc) tc->SetLevelController(this);
}

// ---------------------------------------------------------------------------------------------
// Each frame

void AbsLevelControllerBase::Update() {
  UpdateExecuted();
  LevelGUIController* hud = levelGuiController.get();
  if (!gamePaused && !stop) gameTimer += engine::Time::deltaTime();
  if (hud != nullptr) {
    hud->SetTime(ClockText(gameTimer));
    if (gameTimer > secondsRequired) hud->AlertTimeComplete();
  }
  if (Stamina() < static_cast<float>(staminaMax)) {
    lastStaminaChangeTime += engine::Time::deltaTime();
    if (lastStaminaChangeTime >= staminaUpInterval) {
      StaminaUp();
      lastStaminaChangeTime = 0.0f;
    }
  }
  if (stop && CheckFirstInput()) stop = false;
}

bool AbsLevelControllerBase::CheckFirstInput() const {
  if (const GameManager* gm = GameManager::Instance();
      gm != nullptr && gm->currentModeGame == ModeGame::Runner) {
    return true;
  }
  if (engine::Input::GetButtonDown("Jump")) return true;
  if (auto* dog = _02_Scripts::Player::PlayerBehaviour::Instance()) {
    if (auto* input = dog->GetController()) return std::fabs(input->GetX()) >= 0.1f;
  }
  return false;
}

void AbsLevelControllerBase::OnDestroy() {
  // A level left while paused (the pause menu's quit) must not leave the next scene frozen.
  if (gamePaused && engine::Engine::TryCurrent() != nullptr) engine::Time::set_timeScale(1.0f);
  finishScript();
}

// ---------------------------------------------------------------------------------------------
// Level events

void AbsLevelControllerBase::OnLevelEvent(EventLevel e) {
  switch (e) {
    case EventLevel::CollectCoin:
      AddCoin();
      break;
    case EventLevel::CollectBone:
      AddBone();
      break;
    case EventLevel::EnergyDown:
      EnergyDown(energyStep);
      break;
    case EventLevel::EnergyUp:
      HeartUp();
      break;
    case EventLevel::CollectSpecial:
      AddSpecial();
      break;
    case EventLevel::LowEnergyDown:
      EnergyDown(energyLittleStep);
      break;
    case EventLevel::StaminaReset:
      StaminaReset();
      break;
    case EventLevel::StaminaDownBark:
    case EventLevel::StaminaDownFall:
      StaminaDown(staminaStepHigh);
      break;
    case EventLevel::StaminaDownWater:
      StaminaDown(staminaStepLow);
      break;
    case EventLevel::LetterGCollected:
      _hasLetterG = true;
      UpdateLetters();
      break;
    case EventLevel::LetterICollected:
      _hasLetterI = true;
      UpdateLetters();
      break;
    case EventLevel::LetterXCollected:
      _hasLetterX = true;
      UpdateLetters();
      break;
    case EventLevel::LetterOCollected:
      _hasLetterO = true;
      UpdateLetters();
      break;
    case EventLevel::HotAirBalloonCollected:
      AddBalloon();
      break;
    case EventLevel::Finish:
    case EventLevel::GameOver:
    case EventLevel::Hit:
    case EventLevel::MagnetActive:
      break;
  }
  processGameEvents(e);
}

bool AbsLevelControllerBase::CountRememberedPickUp(EventLevel e) {
  switch (e) {
    case EventLevel::CollectBone:
      AddBone();
      return true;
    case EventLevel::EnergyDown:
      EnergyDown(energyStep);
      return true;
    case EventLevel::CollectSpecial:
      AddSpecial();
      return true;
    case EventLevel::LowEnergyDown:
      EnergyDown(energyLittleStep);
      return true;
    default:
      return false;
  }
}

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
// Hints

IFeedbackUI* AbsLevelControllerBase::FeedbackUI() const {
  engine::Component* component = _feedbackUiController.get();
  if (component == nullptr) return nullptr;
  if (auto* ui = dynamic_cast<IFeedbackUI*>(component)) return ui;
  return component->gameObject().GetComponent<IFeedbackUI>();
}

void AbsLevelControllerBase::ShowFeedback(const std::string& id, FeedbackDisplayMode mode,
                                          const std::string& text) {
  if (IFeedbackUI* ui = FeedbackUI()) {
    ui->setLabel(id, text);
    ui->FadeIn(id, mode);
  }
}

void AbsLevelControllerBase::ShowFeedback(const std::string& id, FeedbackDisplayMode mode) {
  if (IFeedbackUI* ui = FeedbackUI()) ui->FadeIn(id, mode);
}

void AbsLevelControllerBase::HideFeedback(const std::string& id) {
  if (IFeedbackUI* ui = FeedbackUI()) ui->FadeOut(id);
}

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

float AbsLevelControllerBase::Stamina() const {
  const LevelGUIController* hud = levelGuiController.get();
  return hud != nullptr ? hud->GetStaminaSlide() : 0.0f;
}

int AbsLevelControllerBase::HeartCount() const {
  const LevelGUIController* hud = levelGuiController.get();
  return hud != nullptr ? hud->GetEnergyHeartCount() : 0;
}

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

// ---------------------------------------------------------------------------------------------
// Bones, coins, balloons, hearts and energy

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
    engine::Log::Info("EL CALLBACK ES NULO");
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
  HeartsDown();
  _energy -= lost;
  UpdateEnergyUI();
  if (_energy <= 0) EndPlay();
}

void AbsLevelControllerBase::EndPlay() {
  // One hit can empty the hearts and the energy together: that is one game over, not two.
  if (inGameOver_) return;
  inGameOver_ = true;
  GameOver();
  engine::Time::set_timeScale(0.0f);
  gamePaused = true;
  initPause();
  if (InGameEvents* events = _analyticsGameEvents.get()) {
    const engine::Vector3 where =
        _vuskaleo ? _vuskaleo->transform().position() : engine::Vector3{0.0f};
    events->IncrementDeaths(where);
  }
}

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

// ---------------------------------------------------------------------------------------------
// Game over and the continue offer

void AbsLevelControllerBase::GameOver() {
  countDead += 1;
  GameOverRule();
  if (SoundManager* sound = Sound()) {
    sound->MoveToChannel2();
    sound->MuteOnlyEffect();
  }
  PlayEffect("gameOver", true);
}

void AbsLevelControllerBase::SetLabelGameOver() {
  if (SummaryController* summary = summaryController.get()) {
    summary->currentAdsIntent = maxAdsIntent - adsIntent;
  }
  if (LevelGUIController* hud = levelGuiController.get()) {
    hud->SetLabelAddEnergyButton(_coins < coinsRequiredToContinue());
  }
}

void AbsLevelControllerBase::LevelSummary() {
  isSummaryOpen = true;
  if (SummaryController* summary = summaryController.get()) {
    summary->type = SummaryController::kGameOver;
    summary->requiredToContinue = coinsRequiredToContinue();
    summary->FadeIn([] {});
  } else {
    engine::Log::Errorf(
        "[LevelController] '{}' has no summaryController: the game-over panel cannot be shown",
        gameObject().name());
  }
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

void AbsLevelControllerBase::LostMatch() {
  UIManager* ui = UIManager::Instance();
  if (ui == nullptr) return;
  const engine::Ref<AbsLevelControllerBase> self(this);
  ui->ShowModalConfirm(
      LocaleText::get("confirmLost", "Are you sure?, the level progress will be lost.", true),
      [self] {
        if (!self) return;
        if (InGameEvents* events = self->_analyticsGameEvents.get()) events->LevelLost();
        self->endTimeStop(true);
        ChargeEnergy(self->dm);
        if (GameManager* gm = GameManager::Instance()) gm->LoadCurrentHome(true);
      },
      [] {}, "confirm", "cancel");
}

void AbsLevelControllerBase::ChargeEnergy(_02_Scripts::GameManager::DataManager* storage) {
  // Through the score manager when there is one, so its energy mirror and refill clock follow.
  auto ignore = [](const CollectablesData&) {};
  if (ScoreManager* score = ScoreManager::Instance()) {
    score->UseGixo(1, ignore);
  } else if (storage != nullptr) {
    storage->UseGixo(1, ignore);
  }
  PlayerPrefs::SetInt(PrefKeys::TAKE_HEART, 0);
}

// ---------------------------------------------------------------------------------------------
// Victory

void AbsLevelControllerBase::LevelComplete() {
  if (isFinished) return;
  isFinished = true;
  engine::Time::set_timeScale(0.0f);
  gamePaused = true;
  initPause();
  PlayerPrefs::SetInt(PrefKeys::TAKE_HEART, 0);
  MoveToChannel2();
  if (engine::AudioSource* theme = mainTheme.get()) theme->mute = true;
  VictorySummary();
}

void AbsLevelControllerBase::VictorySummary() {
  for (const auto& object : hideInVictory) {
    if (object) object->SetActive(false);
  }
  auto ignore = [](const CollectablesData&) {};
  if (ScoreManager* score = ScoreManager::Instance()) {
    score->AddBones(_bones, ignore);
  } else if (dm != nullptr) {
    dm->AddBones(_bones, ignore);
  }
  // The play's seconds as the clock showed them: whole seconds, rounded down.
  _secondsUsed = static_cast<std::int32_t>(std::floor(std::max(0.0f, gameTimer)));

  const bool boneMission = _bones >= GlobalSettings::BONES_REQUIRED;
  const bool balloonMission = _balloon == _balloonRequired;
  std::vector<std::string> letters;
  if (_hasLetterG) letters.emplace_back("G");
  if (_hasLetterI) letters.emplace_back("I");
  if (_hasLetterX) letters.emplace_back("X");
  if (_hasLetterO) letters.emplace_back("O");
  const bool lettersMission = letters.size() == 4;
  const int stars = (boneMission ? 1 : 0) + (balloonMission ? 1 : 0) + (lettersMission ? 1 : 0);
  SaveResult(stars);

  UIManager* ui = UIManager::Instance();
  if (ui == nullptr) {
    engine::Log::Warning("[LevelController] No UI manager: the victory screen cannot be shown");
    return;
  }
  const engine::Ref<AbsLevelControllerBase> self(this);
  ui->ShowVictory(
      stars, lettersMission, letters, boneMission, _bones, GlobalSettings::BONES_REQUIRED,
      balloonMission, _balloon, _balloonRequired,
      [self] {
        if (self) self->ReplayLevel();
      },
      [self] {
        if (self) self->NextLevel();
      },
      [self] {
        if (self) self->DuplicateBones();
      });
}

void AbsLevelControllerBase::ReplayLevel() {
  endTimeStop(true);
  if (GameManager* gm = GameManager::Instance()) gm->ResetLoadLevel(nullptr);
}

void AbsLevelControllerBase::NextLevel() {
  if (nameLevel == kLastLevelName && PlayerPrefs::GetInt(PrefKeys::LAST_GAME_10, 0) == 0) {
    PlayerPrefs::SetInt(PrefKeys::LAST_GAME_10, 1);
    if (UIManager* ui = UIManager::Instance()) {
      const engine::Ref<AbsLevelControllerBase> self(this);
      auto go = [self] {
        if (self) self->GoHomeAfterVictory();
      };
      ui->ShowModalAlert(LocaleText::get("thank_for_playing",
                                         "Thanks for playing Zoble Gixo, more content will be "
                                         "added soon",
                                         false),
                         go, go, "confirm");
      return;
    }
  }
  GoHomeAfterVictory();
}

void AbsLevelControllerBase::GoHomeAfterVictory() {
  endTimeStop(true);
  MoveToChannel1();
  if (GameManager* gm = GameManager::Instance()) gm->LoadCurrentHome(true);
}

void AbsLevelControllerBase::DuplicateBones() {
  if (bonesDoubled_ || doublingBones_) return;
  doublingBones_ = true;
  const engine::Ref<AbsLevelControllerBase> self(this);
  auto done = [self] {
    if (self) self->doublingBones_ = false;
  };
  ShowAd(
      GlobalSettings::PLACEMENT_LEVELCOMPLETE,
      [self] {
        if (!self) return;
        self->doublingBones_ = false;
        self->bonesDoubled_ = true;
        auto ignore = [](const CollectablesData&) {};
        if (ScoreManager* score = ScoreManager::Instance()) {
          score->AddBones(self->_bones, ignore);
        } else if (self->dm != nullptr) {
          self->dm->AddBones(self->_bones, ignore);
        }
        if (UIManager* ui = UIManager::Instance()) {
          ui->VictoryDuplicateBones(self->_bones * 2, GlobalSettings::BONES_REQUIRED);
        }
      },
      done, done);
}

void AbsLevelControllerBase::SaveResult(int maxStars) {
  if (!userData) {
    engine::Log::Warningf(
        "[LevelController] '{}' has no stored level record: the result of "
        "this play is not kept",
        gameObject().name());
    return;
  }
  LevelData& record = *userData;
  maxStars = std::clamp(maxStars, 0, 3);
  // Whole percent, rounded up, in integers (a float product rounds 15 bones up to 16 %).
  const int required = GlobalSettings::BONES_REQUIRED;
  const int progress = std::min(100, (std::max(0, _bones) * 100 + required - 1) / required);
  if (progress > record.bestProgress) {
    record.bestProgress = progress;
    record.bestResult_at = engine::Culture::FormatDateTime(engine::Clock::Now());
  }
  if (_secondsUsed < record.bestTime || record.bestTime == -1) record.bestTime = _secondsUsed;
  if (record.stars.size() < 3) record.stars.resize(3, 0);
  int previous = 0;
  for (std::size_t i = 0; i < 3; ++i) previous += record.stars[i] != 0 ? 1 : 0;
  int newStars = 0;
  if (previous < maxStars) {
    for (int i = 0; i < maxStars; ++i) record.stars[static_cast<std::size_t>(i)] = 1;
    newStars = maxStars - previous;
  }
  GameManager* gm = GameManager::Instance();
  if (dm != nullptr) {
    dm->AddStar(newStars, [](const CollectablesData& data) {
      engine::Log::Infof("[LevelController] Stars in total: {}", data.star);
    });
    dm->UpdateScoreLevel(gm != nullptr ? gm->CurrentSection() : 0, record.idLevel, record.stars,
                         record.bestProgress, record.bestTime);
  }
  if (InGameEvents* events = _analyticsGameEvents.get()) {
    events->LevelWon(maxStars, hearts, _bones, _balloon);
  }
}

}  // namespace zg

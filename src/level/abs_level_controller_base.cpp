// AbsLevelControllerBase (one of its five files, by concern): the life of the controller. Creation
// wires the HUD's buttons, the score listener and the pause menu; the start hands the level events
// of the game manager to OnLevelEvent, which routes each event to the step that counts it; each
// frame runs the clock and the stamina refill. The hints to the hint panel set are here too.
//
// The other parts: abs_level_controller_counters.cpp (pick-ups and the HUD),
// abs_level_controller_health.cpp (hearts, energy, stamina), abs_level_controller_pause.cpp
// (pause, continue, videos), abs_level_controller_finish.cpp (game over, victory, saving).
#include "level/abs_level_controller_base.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/data_manager.h"
#include "data/score_manager.h"
#include "level/abs_level_controller_sound.h"
#include "level/gui/level_gui_controller.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "player/knockable.h"
#include "player/player_behaviour.h"
#include "shell/game_manager.h"
#include "shell/in_game_events.h"
#include "shell/ui_manager.h"

namespace zg {

namespace {

using _02_Scripts::GameManager::GameManager;
using _02_Scripts::GameManager::ScoreManager;
using _02_Scripts::GameManager::UIManager;
using _02_Scripts::GameManager::Model::entities::CollectablesData;
using level_controller_sound::MoveToChannel1;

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
    gm->SetBackAction([self] { return self && self->OnBackButton(); }, owner);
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
  // The clock counts the game's own time from the first input to the finish: it stands while
  // the time scale is 0 (a pause, a game over) and runs again the moment play does, not only
  // once the pause menu has slid out.
  if (!stop && !isFinished) gameTimer += engine::Time::deltaTime();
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

}  // namespace zg

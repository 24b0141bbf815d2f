/*
 * Runs one endless run: it turns time into score, reacts to letters, magnets and hits, and carries
 * out the choice made after a hit. Level events enter through processGameEvents. Bonus and magnet
 * each pair a countdown, lowered in UpdateExecuted, with a coroutine that waits for it to run out
 * and then undoes the effect. A hit stops time and hands four callbacks to the game over screen;
 * these lead to a soft reset, a hard reset, storing the result or leaving for the main scene.
 */
#include "runner/runner_level_controller.h"

#include <algorithm>
#include <string>

#include "common/pref_keys.h"
#include "data/score_manager.h"
#include "level/abs_level_controller_sound.h"
#include "level/gui/level_gui_controller.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "player/power_ups.h"
#include "runner/letter_runner_spawner.h"
#include "runner/runner_level_creator.h"
#include "runner/runner_player_behaviour.h"
#include "shell/game_manager.h"
#include "shell/in_game_events.h"
#include "shell/sound_manager.h"
#include "shell/ui_manager.h"

namespace zg::_02_Scripts::Runner {

namespace {

using GameManager::ScoreManager;
using GameManager::SoundManager;
using GameManager::UIManager;
namespace sound = level_controller_sound;

// Undoes the channel switch and mute made on a hit. Both resets end with it, so play resumes with
// its normal sound whichever way it goes on.
void BackToPlaySound() {
  if (auto* s = SoundManager::Instance()) {
    s->MoveToChannel1();
    s->UnMuteOnlyEffect();
  }
}

// The magnet's effect object of the dog's power-ups, switched off or not.
engine::GameObject* FindMagnetEffect(engine::GameObject& dog) {
  // A null result is allowed: the magnet still counts and runs its time, and the code that
  // switches the effect tests the handle first.
  const auto* powerUps = dog.GetComponent<Player::DogPowerUps>();
  engine::GameObject* effect =
      powerUps != nullptr ? powerUps->EffectFor(General::PowerUpType::Magnet) : nullptr;
  if (effect == nullptr) {
    engine::Log::Warningf(
        "[RunnerLevelController] the dog '{}' has no magnet effect: magnets "
        "pull nothing",
        dog.name());
  }
  return effect;
}

}  // namespace

// Prefers the live runner instance and falls back to the object held by the base, so callers must
// still handle null.
engine::GameObject* RunnerLevelController::Player() const {
  if (auto* runner = RunnerPlayerBehaviour::Instance()) return &runner->gameObject();
  return _vuskaleo.get();
}

void RunnerLevelController::StartGame() {
  if (InGameEvents* events = _analyticsGameEvents.get()) events->init("", "Runner", -1);
  engine::GameObject* dog = Player();
  // The hard reset returns the dog here, and so does a soft reset when the track has no respawn
  // marker to offer.
  if (dog != nullptr) initialPlayerPosition = dog->transform().position();
  // The preference can only switch the option on; a value set in the scene stays on without it.
  if (engine::PlayerPrefs::GetInt(PrefKeys::DEV_RUNNER_NO_HIT, 0) == 1) devNoHit = true;
  if (!magnetEffect && dog != nullptr) magnetEffect = FindMagnetEffect(*dog);
  if (runnerLevelCreator && runnerLevelCreator->trackFailed()) {
    engine::Log::Error("[RunnerLevelController] the track could not be built; back to the camp");
    CloseRun();
  }
}

// ---------------------------------------------------------------------------------------------
// Score and timers

void RunnerLevelController::FixedUpdate() {
  if (inBonus) extraPoints += kBonusPointsPerSecond * engine::Time::unscaledDeltaTime();
  // The score is computed afresh on each step, so points added to it directly would be lost;
  // lasting extras belong in extraPoints. With 120 extra points at 30 s it is 120 + 900 / 3 = 420.
  score = extraPoints + gameTimer * gameTimer / 3.0f;
  if (engine::Text* label = scorePoints.get()) label->text = std::to_string(points());
}

void RunnerLevelController::UpdateExecuted() {
  // The countdowns may end a little below zero; the routines wait only while they are above it,
  // and EndMagnet and EndBonus set them to exactly 0.
  if (magnetActive) magnetDuration -= engine::Time::unscaledDeltaTime();
  if (inBonus) letterInBonusDuration -= engine::Time::unscaledDeltaTime();
}

// ---------------------------------------------------------------------------------------------
// Level events

void RunnerLevelController::processGameEvents(EventLevel e) {
  switch (e) {
    case EventLevel::LetterGCollected:
    case EventLevel::LetterICollected:
    case EventLevel::LetterXCollected:
    case EventLevel::LetterOCollected:
      // The letter flags are read here, not set, so they must be up to date before the event
      // arrives. The spawners are refreshed on every letter, also during a bonus.
      TriggerNotifyLetter();
      if (!inBonus && _hasLetterG && _hasLetterI && _hasLetterX && _hasLetterO) {
        inBonus = true;
        // Set before the routine starts: after an earlier bonus the value is 0, and the routine's
        // wait would end at once.
        letterInBonusDuration = GlobalSettings::TIME_LETTERS_BONUS;
        if (LevelGUIController* hud = levelGuiController.get()) hud->InitBonusRunner();
        engine::Log::Info("--Bonus--: Iniciando: " + std::to_string(letterInBonusDuration));
        bonusRoutine_ = StartCoroutine(BonusRoutine());
      }
      break;
    case EventLevel::MagnetActive:
      // Counts each magnet taken, including one that only renews a running effect.
      ++magnetCollected;
      UseMagnet();
      break;
    case EventLevel::Hit:
      // This path skips Continue, so time is not stopped and no screen opens, but the death is
      // still counted.
      if (devNoHit) {
        // Development: the run goes on from the last respawn marker, as after a continue.
        ++countDead;
        engine::Log::Info(
            "[RunnerLevelController] hit ignored (devRunnerNoHit) at x " +
            std::to_string(Player() != nullptr ? Player()->transform().position().x : 0.0f));
        SoftReset();
        break;
      }
      ++countDead;
      engine::Log::Info(
          "[RunnerLevelController] hit at x " +
          std::to_string(Player() != nullptr ? Player()->transform().position().x : 0.0f) +
          " with " + std::to_string(points()) + " points");
      if (auto* s = SoundManager::Instance()) {
        s->MoveToChannel2();
        s->MuteOnlyEffect();
        s->PlayEffect("gameOver", true);
      }
      Continue();
      break;
    default:
      break;
  }
}

// Waits on the countdown instead of a fixed delay, so the bonus ends when letterInBonusDuration
// runs out, whatever changes it meanwhile.
engine::Routine RunnerLevelController::BonusRoutine() {
  inBonus = true;
  co_await engine::WaitWhile{[this] { return letterInBonusDuration > 0.0f; }};
  EndBonus();
}

void RunnerLevelController::EndBonus() {
  letterInBonusDuration = 0.0f;
  inBonus = false;
  // All four letters must be taken again for the next bonus; with the flags left set, any single
  // letter would start one.
  _hasLetterG = _hasLetterI = _hasLetterX = _hasLetterO = false;
  if (LevelGUIController* hud = levelGuiController.get()) {
    hud->ResetGixo();
    hud->FinishBonusRunner();
  }
}

void RunnerLevelController::UseMagnet() {
  sound::PlayEffect("MagnetStart", false);
  // Renewed before the check below, so a magnet taken with 4 s left brings back the full time and
  // does not add to it. The routine already waiting sees the new value, and no second one is
  // started.
  magnetDuration = GlobalSettings::TIME_MAGNET_RUNNER;
  if (magnetActive) return;
  if (magnetEffect) magnetEffect->SetActive(true);
  magnetActive = true;
  magnetRoutine_ = StartCoroutine(MagnetRoutine());
}

engine::Routine RunnerLevelController::MagnetRoutine() {
  co_await engine::WaitWhile{[this] { return magnetDuration > 0.0f; }};
  EndMagnet();
}

void RunnerLevelController::EndMagnet() {
  magnetDuration = 0.0f;
  magnetActive = false;
  if (magnetEffect) magnetEffect->SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// Letters

std::string RunnerLevelController::GetLastLetter() const {
  // Tested from the last letter back, so gaps do not matter: with G and X taken but not I, the
  // answer is "X".
  if (_hasLetterO) return "O";
  if (_hasLetterX) return "X";
  if (_hasLetterI) return "I";
  if (_hasLetterG) return "G";
  return "";
}

void RunnerLevelController::NotifyLetter(LetterRunnerSpawner& spawner) {
  const auto listed = std::find(letterEvents.begin(), letterEvents.end(), &spawner);
  if (listed == letterEvents.end()) letterEvents.emplace_back(&spawner);
}

void RunnerLevelController::DeleteNotifyLetter(LetterRunnerSpawner& spawner) {
  // Entries whose spawner no longer exists are dropped in the same pass.
  std::erase_if(letterEvents, [&spawner](const engine::Ref<LetterRunnerSpawner>& listed) {
    return !listed || listed.get() == &spawner;
  });
}

void RunnerLevelController::TriggerNotifyLetter() {
  const auto spawners = letterEvents;  // a refresh never lists spawners, but be safe
  for (const auto& spawner : spawners) {
    if (spawner) spawner->resetElement();
  }
}

// ---------------------------------------------------------------------------------------------
// The end of a run and its choices

void RunnerLevelController::Continue() {
  // ContinueRun and PlayAgain are the choices that end this time stop.
  initTimeStop();
  UIManager* ui = UIManager::Instance();
  if (ui == nullptr) {
    engine::Log::Error("[RunnerLevelController] no UI manager: the run ends without its screen");
    FinishRun();
    return;
  }
  // The callbacks hold a handle and test it, because the screen may call them after this
  // controller is gone.
  const engine::Ref<RunnerLevelController> self(this);
  ui->ShowGameOverRunner(
      [self] {
        if (self) self->ContinueRun();
      },
      points(), _bones, magnetCollected,
      [self] {
        if (self) self->FinishRun();
      },
      [self] {
        if (self) self->PlayAgain();
      },
      [self] {
        if (self) self->CloseRun();
      });
}

void RunnerLevelController::ContinueRun() {
  // Time resumes first; then the dog is moved and the sound restored.
  endTimeStop(true);
  SoftReset();
}

void RunnerLevelController::ShowAdsComplete() {
  SoftReset();
}

void RunnerLevelController::FinishRun() {
  ScoreManager* scores = ScoreManager::Instance();
  if (scores == nullptr) return;
  const engine::Ref<RunnerLevelController> self(this);
  // The stored record arrives through a callback, so the result is written in StoreResult and not
  // necessarily before this method returns. The handle covers a controller destroyed in between.
  scores->GetScore([self](const CollectablesData& stored) {
    if (self) self->StoreResult(stored);
  });
}

void RunnerLevelController::PlayAgain() {
  endTimeStop(true);
  HardReset();
}

void RunnerLevelController::CloseRun() {
  if (auto* gm = GameManager::GameManager::Instance()) gm->LoadMainScene(true);
}

void RunnerLevelController::StoreResult(const CollectablesData& stored) {
  const int experience = points();
  if (InGameEvents* events = _analyticsGameEvents.get()) events->RunnerExperience(experience);
  ScoreManager* scores = ScoreManager::Instance();
  if (scores == nullptr) return;
  // Only x decides which position is further, but the whole vector is kept. A shorter run leaves
  // the stored position as it was.
  engine::Vector3 best = stored.bestPosition;
  if (engine::GameObject* dog = Player(); dog != nullptr) {
    const engine::Vector3 here = dog->transform().position();
    if (here.x > best.x) best = here;
  }
  scores->MultipleCollectables()
      .AddExperience(experience)
      .UpdateBestScore(std::max(stored.bestScore, experience))
      .UpdateBestPosition(best)
      .Execute([] {});
}

void RunnerLevelController::MovePlayer(const engine::Vector3& position) {
  engine::GameObject* dog = Player();
  if (dog == nullptr) return;
  dog->transform().set_position(position);
  // The runner's own reset also drops a pending jump and restores the animation; a dog without
  // that component only has its velocity cleared.
  if (auto* runner = dog->GetComponent<RunnerPlayerBehaviour>()) {
    runner->ResetMovement();
  } else if (auto* body = dog->GetComponent<engine::Rigidbody>()) {
    body->set_velocity({0.0f, 0.0f, 0.0f});
  }
}

// Moves the dog and restores the sound, leaving score, bones, letters and running effects alone.
// Without a track or a current section it uses the starting position.
void RunnerLevelController::SoftReset() {
  const engine::Transform* respawn =
      runnerLevelCreator ? runnerLevelCreator->GetRespawnPosition() : nullptr;
  MovePlayer(respawn != nullptr ? respawn->position() : initialPlayerPosition);
  BackToPlaySound();
}

void RunnerLevelController::HardReset() {
  _bones = 0;
  magnetCollected = 0;
  gameTimer = 0.0f;
  UpdateBoneUI();
  // A new game starts from nothing: no bonus points, no running bonus or magnet.
  if (bonusRoutine_) StopCoroutine(bonusRoutine_);
  // Stopped before the effects are ended by hand below: EndBonus and EndMagnet zero the
  // countdowns, which would let a waiting routine resume and end the effect a second time.
  if (magnetRoutine_) StopCoroutine(magnetRoutine_);
  bonusRoutine_ = {};
  magnetRoutine_ = {};
  if (inBonus) EndBonus();
  if (magnetActive) EndMagnet();
  extraPoints = 0.0f;
  score = 0.0f;
  // Repeated outside EndBonus because that runs only during a bonus, and a partly collected set
  // must be cleared too.
  _hasLetterG = _hasLetterI = _hasLetterX = _hasLetterO = false;
  UpdateLetters();
  MovePlayer(initialPlayerPosition);
  if (runnerLevelCreator) runnerLevelCreator->Reset();
  BackToPlaySound();
  if (InGameEvents* events = _analyticsGameEvents.get()) events->LevelStart();
}

ZG_REGISTER_COMPONENT(RunnerLevelController);

}  // namespace zg::_02_Scripts::Runner

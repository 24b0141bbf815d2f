// The runner's level controller, on the shared level controller base: no goal, no stars and no
// time limit. The score grows with the square of the running time (30 s give 300 points, 60 s
// give 1200) plus 120 points a second during a letter bonus, which starts when all four letters
// are taken and lasts 10 s of real time. Magnets switch the dog's magnet effect on for 10 s of
// real time (a second magnet restarts the time). Letter spawners on the track follow the
// letters taken. A hit pauses the run and opens the continue screen; a continue puts the dog
// back at the last respawn marker with everything kept, a finish stores the score as
// experience, the best score and the furthest position, and play again starts a new run from
// zero (bonus points, bonus and magnet included).
#pragma once

#include <string>
#include <vector>

#include "data/collectables_data.h"
#include "level/abs_level_controller_base.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/interface/ui_graphics.h"

namespace zg::_02_Scripts::Runner {

class LetterRunnerSpawner;
class RunnerLevelCreator;

class RunnerLevelController : public AbsLevelControllerBase {
 public:
  using CollectablesData = GameManager::Model::entities::CollectablesData;

  static constexpr float kBonusPointsPerSecond = 120.0f;

  int magnetCollected = 0;
  bool magnetActive = false;
  float magnetDuration = GlobalSettings::TIME_MAGNET_RUNNER;
  float letterInBonusDuration = GlobalSettings::TIME_LETTERS_BONUS;
  engine::Ref<RunnerLevelCreator> runnerLevelCreator;
  engine::Vector3 initialPlayerPosition{0.0f, 0.0f, 0.0f};
  engine::Ref<engine::Text> scorePoints;
  float score = 0.0f;
  float extraPoints = 0.0f;
  bool inBonus = false;
  // The dog's magnet effect object; at start, when the scene leaves it unset, the magnet's
  // effect of the dog's power-ups (DogPowerUps).
  engine::Ref<engine::GameObject> magnetEffect;
  // Development: a hit puts the dog back at the last respawn marker without ending the run (also
  // set by the preference "devRunnerNoHit"), for soak runs.
  bool devNoHit = false;

  void FixedUpdate() override;

  // "O", "X", "I" or "G" for the furthest letter taken, or "" for none.
  std::string GetLastLetter() const;
  // Lists a spawner to be refreshed when the letters change (once per spawner).
  void NotifyLetter(LetterRunnerSpawner& spawner);
  void DeleteNotifyLetter(LetterRunnerSpawner& spawner);
  // Refreshes every listed spawner, in the order they were listed.
  void TriggerNotifyLetter();
  std::size_t letterListenerCount() const { return letterEvents.size(); }

  // The choices of the continue screen (also callable by name).
  void ContinueRun();  // resume and soft reset
  void FinishRun();    // read the stored collectables, then StoreResult
  void PlayAgain();    // resume and hard reset
  void CloseRun();     // back to the camp
  // Stores the run's result against the stored record.
  void StoreResult(const CollectablesData& stored);
  // The score as a whole number (truncated): the points shown and the experience earned.
  int points() const { return static_cast<int>(score); }

  template <class F>
  static void Reflect(F& f) {
    AbsLevelControllerBase::Reflect(f);
    f.Field("magnetCollected", &RunnerLevelController::magnetCollected);
    f.Field("magnetDuration", &RunnerLevelController::magnetDuration);
    f.Field("letterInBonusDuration", &RunnerLevelController::letterInBonusDuration);
    f.Field("runnerLevelCreator", &RunnerLevelController::runnerLevelCreator);
    f.Field("scorePoints", &RunnerLevelController::scorePoints);
    f.Field("magnetEffect", &RunnerLevelController::magnetEffect);
    f.Field("devNoHit", &RunnerLevelController::devNoHit);
    f.Method("ContinueRun", &RunnerLevelController::ContinueRun);
    f.Method("FinishRun", &RunnerLevelController::FinishRun);
    f.Method("PlayAgain", &RunnerLevelController::PlayAgain);
    f.Method("CloseRun", &RunnerLevelController::CloseRun);
  }

 protected:
  void InitGame() override {}
  void StartGame() override;
  void processRememberGameEvents(EventLevel /*e*/, const std::string& /*key*/) override {}
  void processGameEvents(EventLevel e) override;
  void UpdateExecuted() override;
  void GameOverRule() override {}
  void ShowAdsComplete() override;
  void initPause() override {}
  void FinishPause() override {}
  void finishScript() override {}

 private:
  void Continue();
  void UseMagnet();
  void SoftReset();
  void HardReset();
  void EndBonus();
  void EndMagnet();
  void MovePlayer(const engine::Vector3& position);
  engine::GameObject* Player() const;
  engine::Routine BonusRoutine();
  engine::Routine MagnetRoutine();

  std::vector<engine::Ref<LetterRunnerSpawner>> letterEvents;
  engine::Coroutine bonusRoutine_;
  engine::Coroutine magnetRoutine_;
};

}  // namespace zg::_02_Scripts::Runner

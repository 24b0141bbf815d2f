// The controller of the introduction level. Remembered pick-ups count as plain ones (coins
// included); its balloon counts on the HUD's balloon counter, whose requirement is the number of
// balloons in the scene, but not towards the player's total of balloons. Nothing is stored
// with a level record, and there is no game-over panel: when the
// hearts or the energy run out the dog gets a fresh set and play goes on after a short pause
// (docs/level-play.md).
#pragma once

#include <string>

#include "level/abs_level_controller_base.h"
#include "platform/core/routine.h"

namespace zg {

class LevelControllerTutorial : public AbsLevelControllerBase {
 public:
  // Seconds of real time the play stays paused after the hearts ran out, before the refill.
  static constexpr float kRefillPause = 1.0f;

  template <class F>
  static void Reflect(F& f) {
    AbsLevelControllerBase::Reflect(f);
  }

 protected:
  void InitGame() override;
  void StartGame() override;
  void processRememberGameEvents(EventLevel e, const std::string& key) override;
  void processGameEvents(EventLevel) override {}
  void UpdateExecuted() override {}
  void GameOverRule() override;
  void ShowAdsComplete() override {}
  void initPause() override {}
  void FinishPause() override {}
  void finishScript() override {}

 private:
  engine::Routine RefillAfterPause();
  bool refilling_ = false;
};

}  // namespace zg

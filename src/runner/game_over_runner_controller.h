// The runner's game-over screen, kept by the UI manager across scenes. It first offers a free
// continue for a rewarded video ("Runner" placement) with a 10-second countdown, shown on real
// time because the run is paused; the skip control appears when 5 seconds are shown. Letting the
// countdown run out, skipping, or a skipped or failed video finishes the run: the result is
// stored, the run's bones and magnets go to the player's stock, and the screen turns into the
// summary with points, bones and magnets, play again and close.
#pragma once

#include <functional>

#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_widgets.h"
#include "shell/ui_manager.h"

namespace zg::_02_Scripts::Runner {

class GameOverRunnerController : public engine::Component, public IGameOverRunnerScreen {
 public:
  engine::Ref<engine::GameObject> panelContinue;
  engine::Ref<engine::GameObject> panelSummary;
  engine::Ref<engine::Animator> animatorController;  // "Summary": which view is shown
  engine::Ref<engine::Button> play;
  engine::Ref<engine::Button> close;
  int points = 0;
  int bonesCollected = 0;
  int magnetCollected = 0;
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> pointLabel;
  engine::Ref<engine::Text> pointsElement;
  engine::Ref<engine::Text> bonesElement;
  engine::Ref<engine::Text> magnetElement;
  engine::Ref<engine::Text> playButtonLabel;
  engine::Ref<engine::GameObject> skipButton;  // optional
  engine::Ref<engine::Text> buttonContinue;
  engine::Ref<engine::Text> titleContinue;
  engine::Ref<engine::Text> countDown;
  engine::Ref<engine::Button> showAddToContinue;
  float time = 0.0f;
  bool waiting = false;

  void Awake() override;
  void Update() override;

  void ShowContinue(Action callback, int points, int bonesCollected, int magnets, Action finish,
                    Action playAgain, Action closeAction) override;
  void FinishGame();
  void ContinueRunning();
  void CloseRunner();
  void PlayAgain();
  void WatchVideoToContinue();

  bool showingSummary() const { return summary_; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("panelContinue", &GameOverRunnerController::panelContinue);
    f.Field("panelSummary", &GameOverRunnerController::panelSummary);
    f.Field("animatorController", &GameOverRunnerController::animatorController);
    f.Field("play", &GameOverRunnerController::play);
    f.Field("close", &GameOverRunnerController::close);
    f.Field("title", &GameOverRunnerController::title);
    f.Field("pointLabel", &GameOverRunnerController::pointLabel);
    f.Field("pointsElement", &GameOverRunnerController::pointsElement);
    f.Field("bonesElement", &GameOverRunnerController::bonesElement);
    f.Field("magnetElement", &GameOverRunnerController::magnetElement);
    f.Field("playButtonLabel", &GameOverRunnerController::playButtonLabel);
    f.Field("skipButton", &GameOverRunnerController::skipButton);
    f.Field("buttonContinue", &GameOverRunnerController::buttonContinue);
    f.Field("titleContinue", &GameOverRunnerController::titleContinue);
    f.Field("countDown", &GameOverRunnerController::countDown);
    f.Field("showAddToContinue", &GameOverRunnerController::showAddToContinue);
    f.Method("FinishGame", &GameOverRunnerController::FinishGame);
    f.Method("ContinueRunning", &GameOverRunnerController::ContinueRunning);
    f.Method("CloseRunner", &GameOverRunnerController::CloseRunner);
    f.Method("PlayAgain", &GameOverRunnerController::PlayAgain);
    f.Method("WatchVideoToContinue", &GameOverRunnerController::WatchVideoToContinue);
  }

 private:
  void ShowSummary(bool summary);
  void PanelsOff();

  float waitForContinue = 0.0f;  // set at creation
  Action continueRunner;
  Action playAgain;
  Action closeAction;
  Action finish;
  bool summary_ = false;
};

}  // namespace zg::_02_Scripts::Runner

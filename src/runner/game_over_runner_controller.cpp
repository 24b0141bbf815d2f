#include "runner/game_over_runner_controller.h"

#include <cmath>
#include <string>
#include <utility>

#include "common/global_settings.h"
#include "data/data_manager.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "shell/game_manager.h"
#include "translate/locale_text.h"

namespace zg::_02_Scripts::Runner {

namespace {

using _10_Modules::Translate::LocaleText;
using GameManager::GlobalSettings;

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}

}  // namespace

void GameOverRunnerController::Awake() {
  waitForContinue = GlobalSettings::TIME_RUNNER_SHOW_ADS;
  PanelsOff();
  ShowSummary(false);
  const engine::Ref<GameOverRunnerController> self(this);
  if (showAddToContinue) {
    showAddToContinue->onClick.AddListener([self] {
      if (self) self->WatchVideoToContinue();
    });
  }
  if (close) {
    close->onClick.AddListener([self] {
      if (self) self->CloseRunner();
    });
  }
  if (play) {
    play->onClick.AddListener([self] {
      if (self) self->PlayAgain();
    });
  }
}

void GameOverRunnerController::PanelsOff() {
  if (panelContinue) panelContinue->SetActive(false);
  if (panelSummary) panelSummary->SetActive(false);
}

// The animation shows the chosen view; without one the panel objects follow the choice.
void GameOverRunnerController::ShowSummary(bool summary) {
  summary_ = summary;
  if (engine::Animator* a = animatorController.get()) {
    a->SetBool("Summary", summary);
    return;
  }
  if (panelContinue) panelContinue->SetActive(!summary);
  if (panelSummary) panelSummary->SetActive(summary);
}

void GameOverRunnerController::ShowContinue(Action callback, int runPoints, int bones, int magnets,
                                            Action finishAction, Action playAgainAction,
                                            Action closeRun) {
  SetText(titleContinue, LocaleText::get("continueLostRunner", "Continue?", true));
  SetText(buttonContinue, LocaleText::get("continueFree", "Free", true));
  continueRunner = std::move(callback);
  points = runPoints;
  bonesCollected = bones;
  magnetCollected = magnets;
  playAgain = std::move(playAgainAction);
  closeAction = std::move(closeRun);
  finish = std::move(finishAction);
  time = waitForContinue;
  if (skipButton) skipButton->SetActive(false);
  ShowSummary(false);
  SetText(countDown, std::to_string(static_cast<int>(time)));
  waiting = true;
}

void GameOverRunnerController::Update() {
  if (!waiting) return;
  time -= engine::Time::unscaledDeltaTime();
  const int shown = static_cast<int>(time);
  SetText(countDown, std::to_string(std::max(shown, 0)));
  if (std::fabs(static_cast<float>(shown) - (waitForContinue - 5.0f)) <= 0.5f && skipButton) {
    skipButton->SetActive(true);
  }
  if (time < 0.0f) {
    waiting = false;
    FinishGame();
  }
}

void GameOverRunnerController::WatchVideoToContinue() {
  PanelsOff();
  ShowSummary(false);
  PanelsOff();
  waiting = false;
  time = 0.0f;
  auto* ui = GameManager::UIManager::Instance();
  if (ui == nullptr) {
    FinishGame();
    return;
  }
  const engine::Ref<GameOverRunnerController> self(this);
  ui->ShowAd(
      GlobalSettings::PLACEMENT_RUNNER,
      [self] {
        if (self) self->ContinueRunning();
      },
      [self] {
        if (self) self->FinishGame();
      },
      [self] {
        if (self) self->FinishGame();
      });
}

void GameOverRunnerController::FinishGame() {
  waiting = false;
  if (finish) finish();
  ShowSummary(true);
  if (auto* gm = GameManager::GameManager::Instance()) {
    GameManager::DataManager& storage = gm->getStorage();
    storage.AddMagnet(magnetCollected, [](auto) {});
    storage.AddBones(bonesCollected, [](auto) {});
  }
  SetText(title, LocaleText::get("RunnerFinish", "Finish", true));
  SetText(pointLabel, LocaleText::get("RunnerPoints", "Points", true) + ":");
  SetText(playButtonLabel, LocaleText::get("Play", "Play", true));
  SetText(bonesElement, std::to_string(bonesCollected));
  SetText(pointsElement, std::to_string(points));
  SetText(magnetElement, std::to_string(magnetCollected));
}

void GameOverRunnerController::ContinueRunning() {
  if (continueRunner) continueRunner();
}

void GameOverRunnerController::CloseRunner() {
  PanelsOff();
  if (closeAction) closeAction();
}

void GameOverRunnerController::PlayAgain() {
  PanelsOff();
  ShowSummary(false);
  PanelsOff();
  if (playAgain) playAgain();
}

ZG_REGISTER_COMPONENT(GameOverRunnerController);

}  // namespace zg::_02_Scripts::Runner

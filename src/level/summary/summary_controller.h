// The game-over panel of a story level: it offers to continue for gems (the price shown as
// "x N" beside a gem), to continue for a rewarded video (with the number of videos left) and a
// button to give up. The level controller fills `type`, `requiredToContinue` and
// `currentAdsIntent` and then calls FadeIn; a continue calls FadeOut, whose callback runs once
// the panel has faded away (play resumes there).
//
//   summary->type = "gameOver";
//   summary->requiredToContinue = 40;
//   summary->currentAdsIntent = 1;
//   summary->FadeIn([] { /* shown */ });
//   ...
//   summary->FadeOut([] { /* faded: resume play */ });
//
// The animator on this object runs "SummaryGameOver" (bool parameters "FadeInGameOver" and
// "FadeInCompleted"); its fades end with the animation events FadeInCompleted and
// FadeOutCompleted, which call back into this component. A fade-out the animation can never
// answer (no animator, or nothing left to fade) completes two frames later, so the level never
// waits for ever behind a panel that is not there.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "level/requirements_evaluation.h"
#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/interface/ui_graphics.h"

namespace zg {

class SummaryController : public engine::Component {
 public:
  using Action = std::function<void()>;

  // Set by the level controller: which summary ("gameOver" is the only one that shows).
  std::string type;
  std::int32_t requiredToContinue = 0;  // continue price in gems
  std::int32_t currentAdsIntent = 2;    // rewarded-video continues left
  std::map<Rewards, bool> result;       // reserved

  // Set in the template.
  engine::Ref<engine::Animator> animator;  // default: the one on this object
  engine::Ref<engine::GameObject> _gameOverPanel;
  engine::Ref<engine::Text> _titleGameOver;
  engine::Ref<engine::Text> _panelDescription;
  engine::Ref<engine::Text> _buttonLostGame;
  engine::Ref<engine::Text> _continueLabel;
  engine::Ref<engine::Text> _AdsTimes;
  engine::Ref<engine::Text> _gemsRequiredLabel;
  engine::Ref<engine::GameObject> _backgroundAddVideoActive;

  // The summary types and the animation parameters.
  static constexpr const char* kGameOver = "gameOver";
  static constexpr const char* kFadeInGameOver = "FadeInGameOver";
  static constexpr const char* kFadeInCompleted = "FadeInCompleted";

  // Shows the game-over panel with the price and the videos left, starts its fade-in and runs
  // callback. Texts are loaded again first when the language changed since they were loaded.
  // A type other than "gameOver" shows nothing and callback does not run.
  void FadeIn(const Action& callback);
  // Fades the panel out; callback runs when the fade has ended and the panel is hidden.
  void FadeOut(Action callback);
  // The animation events at the end of the fades.
  void FadeInCompleted();
  void FadeOutCompleted();
  // Loads the panel's texts in the current language (each only when its label is present).
  void LoadLabels();

  // The language the texts were last loaded in.
  const std::string& currentLanguage() const { return currentlang; }
  // Whether a fade-out is waiting for its end.
  bool fadingOut() const { return fadeOutPending_; }

  void Awake() override;
  void Start() override;
  void Update() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("type", &SummaryController::type);
    f.Field("requiredToContinue", &SummaryController::requiredToContinue);
    f.Field("currentAdsIntent", &SummaryController::currentAdsIntent);
    f.Field("animator", &SummaryController::animator);
    f.Field("_gameOverPanel", &SummaryController::_gameOverPanel);
    f.Field("_titleGameOver", &SummaryController::_titleGameOver);
    f.Field("_panelDescription", &SummaryController::_panelDescription);
    f.Field("_buttonLostGame", &SummaryController::_buttonLostGame);
    f.Field("_continueLabel", &SummaryController::_continueLabel);
    f.Field("_AdsTimes", &SummaryController::_AdsTimes);
    f.Field("_gemsRequiredLabel", &SummaryController::_gemsRequiredLabel);
    f.Field("_backgroundAddVideoActive", &SummaryController::_backgroundAddVideoActive);
    f.Method("FadeInCompleted", &SummaryController::FadeInCompleted);
    f.Method("FadeOutCompleted", &SummaryController::FadeOutCompleted);
  }

 private:
  // Whether the waiting fade-out can no longer be answered by the animation.
  bool FadeOutStalled() const;

  std::string currentlang;
  Action fadeOutCallback;
  bool fadeOutPending_ = false;
  const char* fadeOutParameter_ = kFadeInGameOver;
  std::int64_t fadeOutFrame_ = 0;
};

}  // namespace zg

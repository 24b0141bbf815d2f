#include "level/summary/summary_controller.h"

#include <string>
#include <utility>

#include "platform/base/culture.h"
#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "translate/locale_text.h"

namespace zg {

using _10_Modules::Translate::LocaleText;

namespace {
// The state the fades rest in once a panel is hidden (assets/animation/SummaryGameOver.json).
constexpr const char* kHiddenState = "Hidden";
// Frames after a fade-out request before it may be taken as unanswerable: the animator has
// evaluated it at least once by then, whichever phase of the frame asked.
constexpr std::int64_t kStallFrames = 2;

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}
}  // namespace

void SummaryController::Awake() {
  if (!animator) animator = GetComponent<engine::Animator>();
  currentlang = LocaleText::getLang();
}

void SummaryController::Start() {
  LoadLabels();
}

void SummaryController::LoadLabels() {
  currentlang = LocaleText::getLang();
  SetText(_buttonLostGame, LocaleText::get("buttonLost", "Lost the progress", false));
  SetText(_continueLabel, LocaleText::get("continueLost", "Continue?", false));
  SetText(_titleGameOver, LocaleText::get("gameOver", "GAME OVER", true));
  SetText(_panelDescription,
          LocaleText::get("descriptionLost", "ADD MORE ENERGY AND CONTINUE FOR", true));
}

void SummaryController::FadeIn(const Action& callback) {
  if (currentlang != LocaleText::getLang()) LoadLabels();
  if (type != kGameOver) return;
  // A panel shown again while it was fading out turns back; that fade-out never ends.
  fadeOutPending_ = false;
  fadeOutCallback = nullptr;
  if (_gameOverPanel) _gameOverPanel->SetActive(true);
  SetText(_gemsRequiredLabel, "x " + std::to_string(requiredToContinue));
  if (_AdsTimes) {
    _AdsTimes->text =
        engine::Culture::Format(LocaleText::get("AdsTimes", "{0} Intents", false),
                                {engine::Culture::Arg{static_cast<int>(currentAdsIntent)}});
  }
  if (currentAdsIntent <= 0 && _backgroundAddVideoActive) {
    _backgroundAddVideoActive->SetActive(false);
  }
  if (animator) animator->SetBool(kFadeInGameOver, true);
  if (callback) callback();
}

void SummaryController::FadeOut(Action callback) {
  fadeOutCallback = std::move(callback);
  fadeOutParameter_ =
      (type == "completed" || type == "finishIncomplete") ? kFadeInCompleted : kFadeInGameOver;
  fadeOutPending_ = true;
  fadeOutFrame_ = engine::Time::frameCount();
  if (animator) animator->SetBool(fadeOutParameter_, false);
}

void SummaryController::FadeInCompleted() {
  engine::Log::Debug("Summary FadeInCompleted");
}

void SummaryController::FadeOutCompleted() {
  // Only a waiting fade-out is answered: a fade that was turned back has nothing to finish.
  if (!fadeOutPending_) return;
  fadeOutPending_ = false;
  if (_gameOverPanel) _gameOverPanel->SetActive(false);
  // Taken out first: the callback may start the next fade, which keeps its own.
  if (auto callback = std::exchange(fadeOutCallback, nullptr)) callback();
}

void SummaryController::Update() {
  if (FadeOutStalled()) FadeOutCompleted();
}

bool SummaryController::FadeOutStalled() const {
  if (!fadeOutPending_ || engine::Time::frameCount() < fadeOutFrame_ + kStallFrames) return false;
  if (!animator || !animator->isActiveAndEnabled() || !animator->controller) return true;
  // Resting hidden with the parameter still asking to hide: no fade is going to play.
  return !animator->GetBool(fadeOutParameter_) &&
         animator->GetCurrentAnimatorStateInfo().IsName(kHiddenState);
}

ZG_REGISTER_COMPONENT(SummaryController);

}  // namespace zg

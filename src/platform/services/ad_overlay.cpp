#include "platform/services/ad_overlay.h"

#include <utility>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace zg::engine {

void AdOverlay::Awake() {
  if (!skipButton) Log::Errorf("{}: AdOverlay.skipButton is not set", gameObject().name());
  if (!closeButton) Log::Errorf("{}: AdOverlay.closeButton is not set", gameObject().name());
  if (closeButton) closeButton->gameObject().SetActive(false);
}

void AdOverlay::Begin(std::string placementId, float seconds,
                      std::function<void(ShowResult)> completed) {
  placementId_ = std::move(placementId);
  completed_ = std::move(completed);
  remaining_ = seconds;
  running_ = true;
  ended_ = false;
  if (skipButton) {
    skipButton->gameObject().SetActive(true);
    skipListener_ = skipButton->onClick.AddListener([this] { Skip(); });
  }
  if (closeButton) {
    closeButton->gameObject().SetActive(false);
    closeListener_ = closeButton->onClick.AddListener([this] { Close(); });
  }
  if (statusText) statusText->text = countingText;
  ShowCountdown();
}

void AdOverlay::Update() {
  if (!running_ || ended_ || AdService::applicationPaused()) return;
  remaining_ -= Time::unscaledDeltaTime();
  if (remaining_ <= 0.0f) {
    End();
  } else {
    ShowCountdown();
  }
}

void AdOverlay::ShowCountdown() {
  if (!countdownText) return;
  countdownText->text = std::to_string(static_cast<int>(std::ceil(std::max(remaining_, 0.0f))));
}

void AdOverlay::End() {
  ended_ = true;
  remaining_ = 0.0f;
  if (countdownText) countdownText->text.clear();
  if (statusText) statusText->text = endText;
  if (skipButton) skipButton->gameObject().SetActive(false);
  if (closeButton) closeButton->gameObject().SetActive(true);
}

void AdOverlay::Skip() {
  if (running_ && !ended_) Report(ShowResult::Skipped);
}

void AdOverlay::Close() {
  if (running_ && ended_) Report(ShowResult::Finished);
}

void AdOverlay::Report(ShowResult result) {
  running_ = false;
  auto pending = std::exchange(completed_, nullptr);
  const std::string placement = std::exchange(placementId_, std::string{});
  Log::Infof("Ad service: '{}' {}", placement, ShowResultName(result));
  Destroy(&gameObject());
  if (pending) pending(result);
}

void AdOverlay::OnDestroy() {
  if (skipButton) skipButton->onClick.RemoveListener(skipListener_);
  if (closeButton) closeButton->onClick.RemoveListener(closeListener_);
  if (running_) {
    // Torn down with its scene or the run: no button was used, so there is no result to give.
    Log::Warningf("Ad service: the video of '{}' went away before it ended", placementId_);
    running_ = false;
  }
}

ZG_REGISTER_COMPONENT(AdOverlay);

}  // namespace zg::engine

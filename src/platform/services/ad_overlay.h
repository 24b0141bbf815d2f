// AdOverlay: the test-mode rewarded video on screen (the template "AdOverlay"): a countdown,
// then a close button; a skip button while it counts. The rewarded-video service shows it and
// hears its result; it is kept apart from the service so that only what draws the video
// depends on the interface's widgets.
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_widgets.h"
#include "platform/services/ad_service.h"

namespace zg::engine {

// The overlay's controller, on the root of the template "AdOverlay". The service sets its
// completion; the buttons report through it.
class AdOverlay final : public Component {
 public:
  Ref<Text> countdownText;  // the seconds left; empty once the countdown is over
  Ref<Text> statusText;     // countingText during the countdown, then endText
  Ref<Button> skipButton;   // shown during the countdown
  Ref<Button> closeButton;  // shown once the countdown is over
  std::string countingText = "seconds left";
  std::string endText = "Reward earned";

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Starts the countdown; completed receives the result of a button.
  void Begin(std::string placementId, float seconds, std::function<void(ShowResult)> completed);
  float remainingSeconds() const { return remaining_; }
  bool ended() const { return ended_; }
  const std::string& placementId() const { return placementId_; }

  // For the buttons (and scene listeners).
  void Skip();
  void Close();

  template <class F>
  static void Reflect(F& f) {
    f.Field("countdownText", &AdOverlay::countdownText);
    f.Field("statusText", &AdOverlay::statusText);
    f.Field("skipButton", &AdOverlay::skipButton);
    f.Field("closeButton", &AdOverlay::closeButton);
    f.Field("countingText", &AdOverlay::countingText);
    f.Field("endText", &AdOverlay::endText);
    f.Method("Skip", &AdOverlay::Skip);
    f.Method("Close", &AdOverlay::Close);
  }

 private:
  void ShowCountdown();
  void End();
  void Report(ShowResult result);

  std::string placementId_;
  std::function<void(ShowResult)> completed_;
  float remaining_ = 0.0f;
  bool running_ = false;
  bool ended_ = false;
  int skipListener_ = 0;
  int closeListener_ = 0;
};

}  // namespace zg::engine

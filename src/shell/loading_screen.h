// The start-up loading screen's progress bar. The game manager hands the percentages of the
// player data's start-up to ProgressReporter(), whose function may be called from any thread;
// the bar and the percentage label follow the latest report at the next frame.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/interface/ui_graphics.h"

namespace zg::_02_Scripts::GameManager {

class LoadingScreenController : public engine::Component {
 public:
  // Set in the template: a filled image (its fillAmount shows the progress) and the label
  // that shows it as a percentage ("75%"). Either may be missing.
  engine::Ref<engine::Image> progressBar;
  engine::Ref<engine::Text> progressLabel;

  // A function taking a percentage (0 to 100; others are clamped). Safe from any thread, and
  // after this component has gone (the report is then dropped). The bar only moves forward:
  // a report below the highest one so far changes nothing.
  std::function<void(int)> ProgressReporter() const;
  // The percentage shown now.
  int shownProgress() const { return shown_; }

  void Awake() override;
  void Update() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("progressBar", &LoadingScreenController::progressBar);
    f.Field("progressLabel", &LoadingScreenController::progressLabel);
  }

 private:
  void Show(int percent);

  std::shared_ptr<std::atomic<int>> reported_ = std::make_shared<std::atomic<int>>(0);
  int shown_ = -1;
};

}  // namespace zg::_02_Scripts::GameManager

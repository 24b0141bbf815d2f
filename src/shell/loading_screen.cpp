#include "shell/loading_screen.h"

#include <algorithm>
#include <string>

#include "platform/core/component_registry.h"

namespace zg::_02_Scripts::GameManager {

std::function<void(int)> LoadingScreenController::ProgressReporter() const {
  std::weak_ptr<std::atomic<int>> sink = reported_;
  return [sink](int percent) {
    auto target = sink.lock();
    if (!target) return;
    // Reports from several worker threads may arrive out of order: the bar never goes back.
    const int value = std::clamp(percent, 0, 100);
    int current = target->load();
    while (value > current && !target->compare_exchange_weak(current, value)) {
    }
  };
}

void LoadingScreenController::Awake() {
  Show(reported_->load());
}

void LoadingScreenController::Update() {
  const int latest = reported_->load();
  if (latest != shown_) Show(latest);
}

void LoadingScreenController::Show(int percent) {
  shown_ = percent;
  if (progressBar) progressBar->fillAmount = static_cast<float>(percent) / 100.0f;
  if (progressLabel) progressLabel->text = std::to_string(percent) + "%";
}

ZG_REGISTER_COMPONENT(LoadingScreenController);

}  // namespace zg::_02_Scripts::GameManager

// What the level controller asks of the level's hint panel set (the HUD's FeedbackUIController).
// The component that shows the hints implements this; a level without one leaves the
// controller's _feedbackUiController empty and the hint operations do nothing.
#pragma once

#include <cstdint>
#include <string>

namespace zg {

enum class FeedbackDisplayMode : std::int32_t {
  Auto = 0,    // the panel hides itself when its show animation completes
  Manual = 1,  // the panel stays until it is hidden
};

class IFeedbackUI {
 public:
  virtual ~IFeedbackUI() = default;
  virtual void setLabel(const std::string& feedbackId, const std::string& text) = 0;
  virtual void FadeIn(const std::string& feedbackId, FeedbackDisplayMode mode) = 0;
  virtual void FadeOut(const std::string& feedbackId) = 0;
};

}  // namespace zg

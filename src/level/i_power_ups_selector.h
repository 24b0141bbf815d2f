// What the level controller asks of the power-up chooser panel (its PowerUpsSelector). The
// component on the panel implements this; a level without the panel leaves the controller's
// _powerUpSelector empty; the HUD's power-up button is then hidden.
#pragma once

#include <functional>

namespace zg {

class IPowerUpsSelector {
 public:
  virtual ~IPowerUpsSelector() = default;
  // Refreshes the cards and slides the panel in; closeAction runs once it has slid out.
  virtual void FadeIn(std::function<void()> closeAction) = 0;
  // Slides the panel out, as its close button does (the back key); nothing when it is closed.
  virtual void Close() {}
};

}  // namespace zg

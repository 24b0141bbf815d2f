// The coin (gem) counter's animation relay. The counter's animator calls two events while it
// plays its "Show" state: ShowNumberEvent when the new number should appear and
// ChangeStateEvent when the pop is over. Each runs the callback stored for it, if any; the level
// HUD stores them for the level controller.
#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace zg {

class CoinAnimationController : public engine::Component {
 public:
  using Action = std::function<void()>;

  // The action run by ShowNumberEvent.
  void SetUpdateCallback(Action action) { _updateAction = std::move(action); }
  // The action run by ChangeStateEvent.
  void ChangeState(Action action) { _changeStateAction = std::move(action); }

  // Animation events of the counter's animator.
  void ShowNumberEvent();
  void ChangeStateEvent();

  bool hasUpdateCallback() const { return static_cast<bool>(_updateAction); }
  bool hasChangeStateCallback() const { return static_cast<bool>(_changeStateAction); }

  template <class F>
  static void Reflect(F& f) {
    f.Method("ShowNumberEvent", &CoinAnimationController::ShowNumberEvent);
    f.Method("ChangeStateEvent", &CoinAnimationController::ChangeStateEvent);
  }

 private:
  Action _updateAction;
  Action _changeStateAction;
};

}  // namespace zg

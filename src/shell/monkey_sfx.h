// The monkey's sounds, called from its animation's events through the sound manager's channels.
#pragma once

#include "platform/core/component.h"

namespace zg {

class MonkeySFX : public engine::Component {
 public:
  void Steps();   // "MonkeySteps"
  void Scream();  // "MonkeyScream"
  void Exit();    // "MonkeyExit"

  template <class F>
  static void Reflect(F& f) {
    f.Method("Steps", &MonkeySFX::Steps);
    f.Method("Scream", &MonkeySFX::Scream);
    f.Method("Exit", &MonkeySFX::Exit);
  }
};

}  // namespace zg

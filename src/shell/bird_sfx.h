// The bird's sounds, called from its animation's events through the sound manager's channels.
#pragma once

#include "platform/core/component.h"

namespace zg {

class BirdSFX : public engine::Component {
 public:
  void Scream();  // "BirdScream"
  void Wings();   // "BirdWings"

  template <class F>
  static void Reflect(F& f) {
    f.Method("Scream", &BirdSFX::Scream);
    f.Method("Wings", &BirdSFX::Wings);
  }
};

}  // namespace zg

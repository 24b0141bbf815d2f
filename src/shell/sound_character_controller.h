// Marks a character object that carries sounds; it has no behaviour of its own, so scenes that
// list it load and the sounds stay with the character's other components.
#pragma once

#include "platform/core/component.h"

namespace zg {

class SoundCharacterController : public engine::Component {
 public:
  template <class F>
  static void Reflect(F&) {}
};

}  // namespace zg

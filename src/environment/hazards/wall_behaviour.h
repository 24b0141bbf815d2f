// A wall that may disappear (a breakable or vanishing wall). The dog's side trigger tells it
// when the dog touches it (SetCollisionStatus); when the wall is disabled while touched, the
// dog's side-contact flag is released, so the dog does not stay stuck against a wall that is
// gone.
#pragma once

#include "pieces/side_contact.h"
#include "platform/core/component.h"

namespace zg::_02_Scripts::Environment {

class WallBehaviour : public engine::Component, public ISideContact {
 public:
  void SetCollisionStatus(bool value) override { collidingPlayer = value; }
  bool isCollidingPlayer() const { return collidingPlayer; }

  void OnDisable() override;

  template <class F>
  static void Reflect(F& f) {
    f.Method("SetCollisionStatus", &WallBehaviour::SetCollisionStatus);
  }

 private:
  bool collidingPlayer = false;
};

}  // namespace zg::_02_Scripts::Environment

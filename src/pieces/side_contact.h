// ISideContact: a piece that wants to know when the dog's side trigger touches it (a wall that
// may disappear releases the dog's side-contact flag when it goes). The dog's side trigger
// looks for this interface on what it touches, so the player never includes the pieces that
// implement it.
#pragma once

namespace zg::_02_Scripts::Environment {

class ISideContact {
 public:
  virtual ~ISideContact() = default;
  virtual void SetCollisionStatus(bool value) = 0;
};

}  // namespace zg::_02_Scripts::Environment

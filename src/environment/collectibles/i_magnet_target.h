// IMagnetTarget: a dog that collectibles pulled by a magnet fly to, outside the story levels (the
// runner's dog). The runner's dog implements it; collectibles find it on the object tagged
// "Player", so this folder does not depend on the runner's.
#pragma once

namespace zg::_02_Scripts::Collectibles {

class IMagnetTarget {
 public:
  // Marks the component; the pull heads for its object's position.
  virtual bool IsMagnetTarget() const { return true; }

 protected:
  ~IMagnetTarget() = default;
};

}  // namespace zg::_02_Scripts::Collectibles

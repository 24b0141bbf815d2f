// IAttackCycle: an enemy's repeating attack that a knock-out stops and a revival restarts from
// its beginning. The environment's intermittent activation implements it; enemies hold it as an
// interface handle, so this folder does not depend on the environment's.
#pragma once

namespace zg::_02_Scripts::Enemies {

class IAttackCycle {
 public:
  // Starts the cycle from its beginning.
  virtual void Activate() = 0;
  // Stops the cycle and switches every part of it off.
  virtual void DeActivate() = 0;

 protected:
  ~IAttackCycle() = default;
};

}  // namespace zg::_02_Scripts::Enemies

// ITutorialDriver: what the introduction level's controller hands itself to. The tutorial sits
// above the level in the game's layout, so the level controller reaches the tutorial's driver
// through this interface (the tutorial controller implements it).
#pragma once

namespace zg {

class AbsLevelControllerBase;

class ITutorialDriver {
 public:
  virtual ~ITutorialDriver() = default;

  // From the level controller at its start: remembers it and hides what the steps show later.
  virtual void SetLevelController(AbsLevelControllerBase* lv) = 0;
};

}  // namespace zg

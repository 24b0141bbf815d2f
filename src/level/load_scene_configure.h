// Ties a level scene's controller and its hint script together for the tools that look them up;
// it has no behaviour of its own.
#pragma once

#include "level/abs_level_controller_base.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"

namespace zg {

class LoadSceneConfigure : public engine::Component {
 public:
  engine::Ref<AbsLevelControllerBase> levelController;  // set in the scene
  engine::Ref<engine::Component> eventFeedback;         // set in the scene: the hint script

  template <class F>
  static void Reflect(F& f) {
    f.Field("levelController", &LoadSceneConfigure::levelController);
    f.Field("eventFeedback", &LoadSceneConfigure::eventFeedback);
  }
};

}  // namespace zg

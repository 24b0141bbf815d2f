// The finish line of a story level: the first contact that enters its trigger ends the play in
// victory (LevelController::LevelComplete, which ignores every later call).
#pragma once

#include "level/level_controller.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"

namespace zg::engine {
class Collider;
}

namespace zg {

class ChangeScene : public engine::Component {
 public:
  engine::Ref<LevelController> levelController;  // set in the scene

  // A finish line without its controller is reported once, at start.
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("levelController", &ChangeScene::levelController);
  }
};

}  // namespace zg

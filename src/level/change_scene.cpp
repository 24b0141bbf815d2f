#include "level/change_scene.h"

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace zg {

void ChangeScene::Start() {
  if (!levelController) {
    engine::Log::Warningf(
        "[ChangeScene] '{}' has no levelController: reaching it does not end the level",
        gameObject().name());
  }
}

void ChangeScene::OnTriggerEnter(engine::Collider& /*other*/) {
  if (LevelController* controller = levelController.get()) controller->LevelComplete();
}

ZG_REGISTER_COMPONENT(ChangeScene);

}  // namespace zg

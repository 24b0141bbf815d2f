#include "level/change_scene.h"

#include "platform/collider.h"
#include "platform/component_registry.h"
#include "platform/game_object.h"
#include "platform/log.h"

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

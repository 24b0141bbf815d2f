#include "data/score_manager.h"

#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace zg::_02_Scripts::GameManager {

void ScoreManager::Start() {
  engine::DontDestroyOnLoad(&gameObject());
}

ZG_REGISTER_COMPONENT(ScoreManager);

}  // namespace zg::_02_Scripts::GameManager

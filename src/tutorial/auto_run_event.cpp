#include "tutorial/auto_run_event.h"

#include "common/pref_keys.h"
#include "platform/base/prefs.h"
#include "platform/core/component_registry.h"
#include "player/player_behaviour.h"
#include "shell/game_manager.h"

namespace zg {

void AutoRunEvent::Execute() {
  if (!NegativeSide()) {
    if (auto* dog = _02_Scripts::Player::PlayerBehaviour::Instance()) dog->_automove = true;
    return;
  }
  if (finished) return;
  finished = true;
  if (auto* gm = _02_Scripts::GameManager::GameManager::Instance()) gm->LoadPostTutorial();
  engine::PlayerPrefs::SetInt(PrefKeys::TUTORIAL_COMPLETE, 1);
}

ZG_REGISTER_COMPONENT(AutoRunEvent);

}  // namespace zg

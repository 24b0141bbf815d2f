#include "player/control_manager.h"

#include <algorithm>

#include "platform/core/component_registry.h"
#include "player/player_behaviour.h"

namespace zg {

using _02_Scripts::Player::PlayerBehaviour;

void ControlManager::Start() {
  PlayerBehaviour* player = PlayerBehaviour::Instance();
  if (player == nullptr) return;
  // The handler may be called after this component's scene part has gone: it then does nothing.
  player->SetChangeControlAction(
      [self = engine::Ref<ControlManager>(this)](const std::string& key, bool newValue) {
        if (self) self->ListenerEvents(key, newValue);
      });
}

void ControlManager::ListenerEvents(const std::string& key, bool newValue) {
  const auto entry = std::find_if(_controls.begin(), _controls.end(),
                                  [&key](const ControlButtonsCustom& c) { return c.key == key; });
  if (entry == _controls.end()) return;
  if (entry->_button) entry->_button->SetActive(newValue);
}

ZG_REGISTER_COMPONENT(ControlManager);

}  // namespace zg

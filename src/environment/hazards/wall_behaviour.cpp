#include "environment/hazards/wall_behaviour.h"

#include "platform/core/component_registry.h"
#include "player/player_behaviour.h"

namespace zg::_02_Scripts::Environment {

void WallBehaviour::OnDisable() {
  if (!collidingPlayer) return;
  auto* player = Player::PlayerBehaviour::Instance();
  if (player != nullptr && player->collidingPlatformOnSide) player->collidingPlatformOnSide = false;
}

ZG_REGISTER_COMPONENT(WallBehaviour);

}  // namespace zg::_02_Scripts::Environment

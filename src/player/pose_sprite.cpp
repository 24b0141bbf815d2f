#include "player/pose_sprite.h"

#include "platform/core/component_registry.h"

namespace zg::_02_Scripts::Player {

void PoseSprite::ShowPose(const std::string& spriteName) {
  if (skin) skin->sprite = spriteName;
}

ZG_REGISTER_COMPONENT(PoseSprite);

}  // namespace zg::_02_Scripts::Player

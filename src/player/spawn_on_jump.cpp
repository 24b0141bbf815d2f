#include "player/spawn_on_jump.h"

#include "platform/core/component_registry.h"
#include "platform/core/input.h"
#include "platform/core/math.h"
#include "platform/core/scene_loader.h"

namespace zg::_02_Scripts::Player {

void SpawnOnJump::Update() {
  if (engine::Input::GetButtonDown("Jump")) Place(objectToSpawn, capsuleParent.get());
  if (RunnerGrounded && !RunnerGrounded()) Place(jumpIndicador, jumpParent.get());
}

void SpawnOnJump::Place(const engine::TemplateRef& marker, engine::Transform* parent) {
  if (!marker) return;
  engine::Instantiate(marker, transform().position(), engine::IdentityRotation(), parent);
}

ZG_REGISTER_COMPONENT(SpawnOnJump);

}  // namespace zg::_02_Scripts::Player

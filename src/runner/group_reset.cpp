#include "runner/group_reset.h"

#include "environment/collectibles/collectible_behaviour.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"

namespace zg::_02_Scripts::Runner {

void GroupReset::OnEnable() {
  const auto collectibles =
      gameObject().GetComponentsInChildren<Collectibles::CollectibleBehaviour>(true);
  for (auto* collectible : collectibles) collectible->gameObject().SetActive(true);
}

ZG_REGISTER_COMPONENT(GroupReset);

}  // namespace zg::_02_Scripts::Runner

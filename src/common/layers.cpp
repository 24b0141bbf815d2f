#include "common/layers.h"

#include "platform/core/layer_names.h"

namespace zg::Layers {

namespace {
// The names content files may use for the layers (docs/layers.md).
struct Registrar {
  Registrar() {
    for (const auto& [layer, name] : {std::pair<int, const char*>{kDefault, "Default"},
                                      {kIgnoreRaycast, "IgnoreRaycast"},
                                      {kWater, "Water"},
                                      {kUI, "UI"},
                                      {kGround, "Ground"},
                                      {kPlayer, "Player"},
                                      {kBark, "Bark"},
                                      {kEnemy, "Enemy"},
                                      {kCollectible, "Collectible"},
                                      {kTrigger, "Trigger"},
                                      {kPlatform, "Platform"},
                                      {kPlayerSide, "PlayerSide"}}) {
      engine::LayerNames::Set(layer, name);
    }
  }
};
const Registrar kRegistrar;
}  // namespace

}  // namespace zg::Layers

#include "environment/collectibles/load_coin.h"

#include <algorithm>

#include "platform/core/component_registry.h"

namespace zg::_02_Scripts::Collectibles {

void LoadCoin::Awake() {
  for (std::size_t i = 0; i < coins.size(); ++i) {
    if (!coins[i]) continue;
    coins[i]->idElement = "coin_" + std::to_string(i);
    coins[i]->_rememberCollected = true;
  }
}

void LoadCoin::HideCollected(const std::vector<std::string>& collected) {
  for (const auto& coin : coins) {
    if (!coin) continue;
    if (std::find(collected.begin(), collected.end(), coin->idElement) != collected.end()) {
      coin->ReplaceElement();
    }
  }
}

ZG_REGISTER_COMPONENT(LoadCoin);

}  // namespace zg::_02_Scripts::Collectibles

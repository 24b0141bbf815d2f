// LoadCoin: gives the coins of a level stable identifiers. At creation every listed coin gets
// idElement "coin_<index in the list>" and reports its pick-up with that identifier.
// HideCollected replaces the coins whose identifiers it is given.
#pragma once

#include <string>
#include <vector>

#include "environment/collectibles/collectible_behaviour.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"

namespace zg::_02_Scripts::Collectibles {

class LoadCoin : public engine::Component {
 public:
  std::vector<engine::Ref<CollectibleBehaviour>> coins;

  void Awake() override;

  // Calls ReplaceElement() on every coin whose idElement is in the list.
  void HideCollected(const std::vector<std::string>& collected);

  template <class F>
  static void Reflect(F& f) {
    f.Field("coins", &LoadCoin::coins);
    f.Method("HideCollected", &LoadCoin::HideCollected);
  }
};

}  // namespace zg::_02_Scripts::Collectibles

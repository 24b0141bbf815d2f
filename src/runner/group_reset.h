// On a group of runner collectibles: whenever the group is switched on, every collectible
// beneath it comes back, those already collected (switched off) too.
#pragma once

#include "platform/core/component.h"

namespace zg::_02_Scripts::Runner {

class GroupReset : public engine::Component {
 public:
  void OnEnable() override;

  template <class F>
  static void Reflect(F& /*f*/) {}
};

}  // namespace zg::_02_Scripts::Runner

// DisableInLowQuality: shows a list of decorative objects only in high graphics quality. At its
// first frame it applies the game manager's isHighQuality (GetQuality), then follows every
// changeQuality raise of the event bus, which the game manager's quality toggle sends. Without a
// game manager GetQuality changes nothing; empty entries of the list are skipped.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"

namespace zg::_02_Scripts::Environment {

class DisableInLowQuality : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> onlyInHighQuality;  // scene
  bool isLowQuality = false;                                       // scene; not read

  void Start() override;
  // UpdateList with the game manager's isHighQuality.
  void GetQuality();
  // Shows every object of onlyInHighQuality when value is true, hides them all otherwise.
  void UpdateList(bool value);

  template <class F>
  static void Reflect(F& f) {
    f.Field("onlyInHighQuality", &DisableInLowQuality::onlyInHighQuality);
    f.Field("isLowQuality", &DisableInLowQuality::isLowQuality);
    f.Method("GetQuality", &DisableInLowQuality::GetQuality);
  }
};

}  // namespace zg::_02_Scripts::Environment

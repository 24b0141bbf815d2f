// MainQualityLevel: sets the engine's quality level from the player's setting when its scene
// opens. The preference "highQuality" (GlobalSettings::DEFAULT_ISHIGHQUALITY when absent) at 1
// selects GlobalSettings::HIGHQUALITY_INDEX, anything else LOWQUALITY_INDEX, with the expensive
// changes applied too. Later toggles are the game manager's own business (QualityHighLow).
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace zg::_10_Modules::Profiler {

class MainQualityLevel : public engine::Component {
 public:
  void Awake() override;

  template <class F>
  static void Reflect(F& /*f*/) {}
};

}  // namespace zg::_10_Modules::Profiler

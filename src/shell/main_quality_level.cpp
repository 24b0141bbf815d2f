#include "shell/main_quality_level.h"

#include "common/global_settings.h"
#include "common/pref_keys.h"
#include "platform/base/application.h"
#include "platform/base/prefs.h"
#include "platform/core/component_registry.h"

namespace zg::_10_Modules::Profiler {

using _02_Scripts::GameManager::GlobalSettings;

void MainQualityLevel::Awake() {
  const bool high = engine::PlayerPrefs::GetInt(PrefKeys::HIGH_QUALITY,
                                                GlobalSettings::DEFAULT_ISHIGHQUALITY) == 1;
  engine::QualitySettings::SetQualityLevel(
      high ? GlobalSettings::HIGHQUALITY_INDEX : GlobalSettings::LOWQUALITY_INDEX, true);
}

ZG_REGISTER_COMPONENT(MainQualityLevel);

}  // namespace zg::_10_Modules::Profiler

#include "runner/progress_manager.h"

#include <algorithm>

#include "common/global_settings.h"
#include "common/pref_keys.h"
#include "platform/base/prefs.h"
#include "platform/core/component_registry.h"

namespace zg::_02_Scripts::Runner {

void ProgressManager::CustomAwake() {
  if (initOnAwake) Init();
}

void ProgressManager::Init() {
  currentUserSkill = static_cast<float>(engine::PlayerPrefs::GetInt(
      PrefKeys::LAST_USER_SKILL, GameManager::GlobalSettings::RUNNER_INIT_LEVEL));
  currentSlotPerformances.assign(static_cast<std::size_t>(std::max(slot, 1)), 0.0f);
  index = 0;
}

void ProgressManager::RegisterLevelPerformance(float playerPerformance,
                                               const std::string& assetId) {
  performanceObtained.emplace_back(assetId, currentUserSkill, historicalUserSkill,
                                   playerPerformance);
  if (currentSlotPerformances.empty()) return;
  currentSlotPerformances[static_cast<std::size_t>(index) % currentSlotPerformances.size()] =
      playerPerformance;
  index = static_cast<int>((static_cast<std::size_t>(index) + 1) % currentSlotPerformances.size());
}

ZG_REGISTER_COMPONENT(ProgressManager);

}  // namespace zg::_02_Scripts::Runner

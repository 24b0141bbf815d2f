// The runner's skill holder: the player's skill, which the random elements of the track read as
// their current difficulty. Init takes the skill from the preference "LastUserSkill" (default
// the remote "runnerInitLevel"); the runner scene sets initOnAwake so that happens before the
// first section configures. The performance window is kept for a later adaptive skill: it
// records performances but nothing changes the skill yet.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/singleton.h"

namespace zg::_02_Scripts::Runner {

class Performance {
 public:
  Performance() = default;
  Performance(std::string assetId, float userCurrentSkill, float historicalUserSkill,
              float playerPerformance)
      : playerPerformance_(playerPerformance),
        assetId_(std::move(assetId)),
        userCurrentSkill_(userCurrentSkill),
        historicalUserSkill_(historicalUserSkill) {}
  float playerPerformance() const { return playerPerformance_; }
  const std::string& assetId() const { return assetId_; }
  float userCurrentSkill() const { return userCurrentSkill_; }
  float historicalUserSkill() const { return historicalUserSkill_; }

 private:
  float playerPerformance_ = 0.0f;
  std::string assetId_;
  float userCurrentSkill_ = 0.0f;
  float historicalUserSkill_ = 0.0f;
};

class ProgressManager : public GameManager::lib::Singleton<ProgressManager> {
 public:
  float currentUserSkill = 0.0f;
  float historicalUserSkill = 0.0f;
  std::vector<Performance> performanceObtained;
  float minBreakPerformance = 20.0f;
  float minExtremeBreakPerformance = 10.0f;
  float maxBreakPerformance = 0.0f;
  int slot = 3;
  int minSlot = 2;
  std::vector<float> currentSlotPerformances;
  int index = 0;
  bool initOnAwake = false;  // run Init when created

  void Init();
  void RegisterLevelPerformance(float playerPerformance, const std::string& assetId);

  template <class F>
  static void Reflect(F& f) {
    f.Field("currentUserSkill", &ProgressManager::currentUserSkill);
    f.Field("historicalUserSkill", &ProgressManager::historicalUserSkill);
    f.Field("minBreakPerformance", &ProgressManager::minBreakPerformance);
    f.Field("minExtremeBreakPerformance", &ProgressManager::minExtremeBreakPerformance);
    f.Field("maxBreakPerformance", &ProgressManager::maxBreakPerformance);
    f.Field("slot", &ProgressManager::slot);
    f.Field("minSlot", &ProgressManager::minSlot);
    f.Field("initOnAwake", &ProgressManager::initOnAwake);
    f.Method("Init", &ProgressManager::Init);
  }

 protected:
  void CustomAwake() override;
};

}  // namespace zg::_02_Scripts::Runner

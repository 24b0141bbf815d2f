// The controller of a story level. Beside the base steps it keeps the level's hot-air balloons:
// each placement is listed in _mapCollectibleBehaviour with its remembered key; a balloon taken
// in an earlier play is shown as its replacement from the start and counts towards _balloon,
// and a balloon taken now is stored with the level's record. A game over opens the summary with
// the offer to continue; leaving the scene with a pending energy charge ("takeHeart") pays it.
#pragma once

#include <string>
#include <vector>

#include "environment/collectibles/map_collectible_behaviour.h"
#include "level/abs_level_controller_base.h"

namespace zg {

class LevelController : public AbsLevelControllerBase {
 public:
  // Set in the scene: the level's balloon placements.
  std::vector<_02_Scripts::General::MapCollectibleBehaviour> _mapCollectibleBehaviour;

  template <class F>
  static void Reflect(F& f) {
    AbsLevelControllerBase::Reflect(f);
    f.Field("_mapCollectibleBehaviour", &LevelController::_mapCollectibleBehaviour);
  }

 protected:
  void InitGame() override;
  void StartGame() override;
  void processRememberGameEvents(EventLevel e, const std::string& key) override;
  void processGameEvents(EventLevel) override {}
  void UpdateExecuted() override {}
  void GameOverRule() override;
  void ShowAdsComplete() override;
  void initPause() override {}
  void FinishPause() override {}
  void finishScript() override;
};

}  // namespace zg

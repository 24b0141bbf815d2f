// Builds the runner's endless track from pooled sections kept in a ring of `maxSections`
// slots: `depthForward` sections ahead of the dog and `depthBackward` behind. When the dog runs
// into the section of slot i, the slot depthForward ahead of it, (i + depthForward) mod
// maxSections, gets a fresh section aligned to its left neighbour's end; the section that was
// there is switched off and goes back to the pool. Nothing is destroyed while the track runs.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace zg::_02_Scripts::Runner {

class RunnerLevelController;
class SectionPool;
class SectionPrefabData;

class RunnerLevelCreator : public engine::Component {
 public:
  int maxSections = 5;  // recomputed at start as depthForward + depthBackward + 1
  int playerCurrentIndex = 0;
  engine::Ref<SectionPool> sectionPool;
  engine::Ref<engine::Transform> initPositionRunner;  // where the first section begins
  engine::Ref<RunnerLevelController> runnerLevelController;
  int depthForward = 3;
  int depthBackward = 1;

  void Start() override;

  // Empties the ring and builds the first sections again from initPositionRunner.
  void Reset();
  // The respawn marker of the section the dog is in, or none.
  engine::Transform* GetRespawnPosition() const;
  // The dog ran into the section of slot `index`.
  void CheckSectionStatus(int index);

  // The ring, for tests and diagnostics: the section of each slot, or null.
  SectionPrefabData* slot(int index) const;
  // True once a section could not be placed (a pool without templates, a template without its
  // section data); the runner's controller then offers the way back to the camp.
  bool trackFailed() const { return _trackFailed; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("maxSections", &RunnerLevelCreator::maxSections);
    f.Field("playerCurrentIndex", &RunnerLevelCreator::playerCurrentIndex);
    f.Field("sectionPool", &RunnerLevelCreator::sectionPool);
    f.Field("initPositionRunner", &RunnerLevelCreator::initPositionRunner);
    f.Field("runnerLevelController", &RunnerLevelCreator::runnerLevelController);
    f.Field("depthForward", &RunnerLevelCreator::depthForward);
    f.Field("depthBackward", &RunnerLevelCreator::depthBackward);
    f.Method("Reset", &RunnerLevelCreator::Reset);
  }

 private:
  void BuildInitialTrack();
  bool CreateNewSection(int index);
  void Fail(const std::string& what);

  std::vector<engine::Ref<SectionPrefabData>> hashIndex;
  bool _trackFailed = false;
};

}  // namespace zg::_02_Scripts::Runner

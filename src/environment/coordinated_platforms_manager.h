// A balance: two platforms, each with a WeightManager, moved either by MovableToPoint or by
// MovablePivot components. When asked to re-evaluate (EvaluateCoordinatedPositions, called by
// the coordinated triggered action), the heavier platform goes to `low` and the lighter to
// `high`; equal loads (both empty, or both loaded) bring both to `neutral`.
//
// Start-up checks (each logged as an error; the balance then does nothing):
//   - "Invalid Parameters. More than 2 coordinated objects is not supported."
//   - "Invalid parameters. Please configure only MoveToPoint scripts or MovableWaypoints, both
//      at the same time is not supported."
//   - "Invalid parameters. Not all platforms have WeightManager scripts configured."
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace zg::_02_Scripts::Environment {

namespace MovableObjects {
class MovableToPoint;
class MovablePivot;
}  // namespace MovableObjects

class WeightManager;

class CoordinatedPlatformsManager : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> platforms;  // exactly two
  engine::Ref<engine::Transform> high;
  engine::Ref<engine::Transform> low;
  engine::Ref<engine::Transform> neutral;

  void Start() override;

  // Weighs both platforms now and sends them to their heights.
  void EvaluateCoordinatedPositions();

  // False when the start-up checks failed (the balance does nothing).
  bool configured() const { return _configured; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("platforms", &CoordinatedPlatformsManager::platforms);
    f.Field("high", &CoordinatedPlatformsManager::high);
    f.Field("low", &CoordinatedPlatformsManager::low);
    f.Field("neutral", &CoordinatedPlatformsManager::neutral);
    f.Method("EvaluateCoordinatedPositions",
             &CoordinatedPlatformsManager::EvaluateCoordinatedPositions);
  }

 private:
  std::vector<engine::Ref<MovableObjects::MovableToPoint>> platformsMovingScripts;
  std::vector<engine::Ref<MovableObjects::MovablePivot>> platformsPivotScripts;
  std::vector<engine::Ref<WeightManager>> platformWeights;
  bool _moveToPoint = false;
  bool _movePivots = false;
  bool _started = false;
  bool _configured = false;
};

}  // namespace zg::_02_Scripts::Environment

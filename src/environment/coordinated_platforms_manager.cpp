#include "environment/coordinated_platforms_manager.h"

#include <cmath>

#include "environment/movable/movable_pivot.h"
#include "environment/movable/movable_to_point.h"
#include "environment/weight_manager.h"
#include "pieces/configuration_error.h"
#include "platform/base/log.h"
#include "platform/core/component_registry.h"

namespace zg::_02_Scripts::Environment {

namespace {
constexpr float kEmpty = 0.001f;

bool Near(float a, float b) {
  return std::abs(a - b) < engine::kArrivedDistance;
}
}  // namespace

void CoordinatedPlatformsManager::Start() {
  if (_started) return;
  _started = true;
  if (platforms.size() != 2) {
    ReportConfigurationError(*this, "CoordinatedPlatformsManager",
                             "Invalid Parameters. More than 2 coordinated objects is not "
                             "supported.");
    return;
  }
  platformsMovingScripts.clear();
  platformsPivotScripts.clear();
  platformWeights.clear();
  for (const auto& platform : platforms) {
    if (!platform) continue;
    // A pivot is a waypoint platform, never a point mover, so each platform counts once.
    if (auto* mover = platform->GetComponent<MovableObjects::MovableToPoint>()) {
      platformsMovingScripts.emplace_back(mover);
    }
    if (auto* pivot = platform->GetComponent<MovableObjects::MovablePivot>()) {
      platformsPivotScripts.emplace_back(pivot);
    }
    if (auto* weight = platform->GetComponent<WeightManager>())
      platformWeights.emplace_back(weight);
  }
  _moveToPoint = !platformsMovingScripts.empty();
  _movePivots = !platformsPivotScripts.empty();
  if (_moveToPoint && _movePivots) {
    ReportConfigurationError(*this, "CoordinatedPlatformsManager",
                             "Invalid parameters. Please configure only MoveToPoint scripts or "
                             "MovableWaypoints, both at the same time is not supported.");
    return;
  }
  const std::size_t movers =
      _moveToPoint ? platformsMovingScripts.size() : platformsPivotScripts.size();
  if (platformWeights.size() < movers) {
    ReportConfigurationError(*this, "CoordinatedPlatformsManager",
                             "Invalid parameters. Not all platforms have WeightManager scripts "
                             "configured.");
    return;
  }
  _configured = true;
}

void CoordinatedPlatformsManager::EvaluateCoordinatedPositions() {
  // A call before this component's own start (a trigger on the first frame) runs the checks
  // first.
  Start();
  if (!_configured) return;
  for (const auto& weight : platformWeights) {
    if (weight) weight->ForceCollisionDetection();
  }
  // Both platforms are needed from here on: one removed from the scene stops the balance.
  if (platformWeights.size() < 2 || !platformWeights[0] || !platformWeights[1] || !platforms[0] ||
      !platforms[1]) {
    return;
  }
  const float w0 = platformWeights[0]->currentWeight;
  const float w1 = platformWeights[1]->currentWeight;
  const float y0 = platforms[0]->transform().position().y;
  const float y1 = platforms[1]->transform().position().y;

  // The height each platform goes to.
  engine::Transform* to0 = nullptr;
  engine::Transform* to1 = nullptr;
  auto balance = General::BalancePosition::Middle;
  if (w0 > w1) {
    to0 = low.get();
    to1 = high.get();
    balance = General::BalancePosition::Bottom;  // of platform 0
  } else if (w1 > w0) {
    to0 = high.get();
    to1 = low.get();
    balance = General::BalancePosition::Top;  // of platform 0
  } else if ((w0 < kEmpty && w1 < kEmpty) || (w0 > kEmpty && w1 > kEmpty)) {
    to0 = neutral.get();
    to1 = neutral.get();
  } else {
    return;
  }

  if (_moveToPoint) {
    if (to0 == nullptr || to1 == nullptr) {
      engine::Log::Errorf(
          "CoordinatedPlatformsManager on '{}': the heights high, low and neutral must be set",
          gameObject().name());
      return;
    }
    if (Near(y0, to0->position().y) && Near(y1, to1->position().y)) return;
    engine::Transform* heights[2] = {to0, to1};
    for (std::size_t i = 0; i < 2; ++i) {
      const engine::Vector3 own = platforms[i]->transform().position();
      auto* mover = platforms[i]->GetComponent<MovableObjects::MovableToPoint>();
      if (mover != nullptr) mover->targetPos = {own.x, heights[i]->position().y, own.z};
    }
    for (const auto& mover : platformsMovingScripts) {
      if (!mover) continue;
      mover->useObjectInScene = false;
      mover->stopped = false;
    }
  } else if (_movePivots) {
    using General::BalancePosition;
    const BalancePosition for0 = balance;
    const BalancePosition for1 = balance == BalancePosition::Bottom ? BalancePosition::Top
                                 : balance == BalancePosition::Top  ? BalancePosition::Bottom
                                                                    : BalancePosition::Middle;
    if (auto* pivot = platforms[0]->GetComponent<MovableObjects::MovablePivot>()) {
      pivot->SetTarget(for0);
    }
    if (auto* pivot = platforms[1]->GetComponent<MovableObjects::MovablePivot>()) {
      pivot->SetTarget(for1);
    }
  }
}

ZG_REGISTER_COMPONENT(CoordinatedPlatformsManager);

}  // namespace zg::_02_Scripts::Environment

#include "environment/movable/movable_pivot.h"

#include <glm/geometric.hpp>

#include "pieces/configuration_error.h"
#include "platform/base/log.h"
#include "platform/core/component_registry.h"

namespace zg::_02_Scripts::Environment::MovableObjects {

namespace {
bool Within(const engine::Vector3& a, const engine::Vector3& b) {
  return glm::distance(a, b) < engine::kArrivedDistance;
}
}  // namespace

void MovablePivot::Start() {
  if (topPoint) _topPos = topPoint->position();
  if (bottomPoint) _bottomPos = bottomPoint->position();
  if (pointsParent) {
    ReportConfigurationError(*this, "MovablePivot",
                             "Assigning points using Points Parent is not supported.");
    _dataOk = false;
    _startFailed = true;
    return;
  }
  DetectPosition();
  if (_atTop && topPoint) {
    visitedPoints.emplace_back(topPoint.get());
  } else if (_atBottom && bottomPoint) {
    visitedPoints.emplace_back(bottomPoint.get());
  } else if (_atMiddle && middlePoint) {
    visitedPoints.emplace_back(middlePoint.get());
  }
}

// Points come from the ordered line only.
void MovablePivot::CheckPointsParent() {}

int MovablePivot::IndexOf(const engine::Transform* point) const {
  if (point == nullptr) return -1;
  for (std::size_t i = 0; i < orderedList.size(); ++i) {
    if (orderedList[i].get() == point) return static_cast<int>(i);
  }
  return -1;
}

void MovablePivot::DetectPosition() {
  _currentPos = transform().position();
  _atTop = topPoint && Within(_currentPos, _topPos);
  _atBottom = bottomPoint && Within(_currentPos, _bottomPos);
  _atMiddle = middlePoint && Within(_currentPos, middlePoint->position());
  if (visitedPoints.size() >= 2) {
    _currentIndex = IndexOf(visitedPoints.back().get());
  } else if (_atTop) {
    _currentIndex = IndexOf(topPoint.get());
  } else if (_atBottom) {
    _currentIndex = IndexOf(bottomPoint.get());
  } else {
    _currentIndex = IndexOf(middlePoint.get());
  }
}

void MovablePivot::Init() {
  _routeReady = false;
  const engine::Transform* targetPoint = nullptr;
  switch (_balancePosition) {
    case BalancePosition::Bottom:
      targetPoint = bottomPoint.get();
      break;
    case BalancePosition::Middle:
      targetPoint = middlePoint.get();
      break;
    case BalancePosition::Top:
      targetPoint = topPoint.get();
      break;
    default:
      ReportConfigurationError(*this, "MovablePivot", "Target positions value is invalid.");
      return;
  }
  _directionTargetIndex = IndexOf(targetPoint);
  if (_directionTargetIndex < 0 || _currentIndex < 0) {
    engine::Log::Errorf(
        "MovablePivot on '{}': the {} point and the point it stands at must be set and be in "
        "orderedList; it stays where it is",
        gameObject().name(),
        _balancePosition == BalancePosition::Top      ? "top"
        : _balancePosition == BalancePosition::Bottom ? "bottom"
                                                      : "middle");
    return;
  }
  std::vector<engine::Ref<engine::Transform>> route;
  if (_currentIndex < _directionTargetIndex) {
    for (int i = _currentIndex; i <= _directionTargetIndex; ++i) {
      route.push_back(orderedList[static_cast<std::size_t>(i)]);
    }
  } else if (_currentIndex > _directionTargetIndex) {
    for (int i = _currentIndex; i >= _directionTargetIndex; --i) {
      route.push_back(orderedList[static_cast<std::size_t>(i)]);
    }
  } else if (glm::distance(transform().position(), targetPoint->position()) >
             engine::kArrivedDistance) {
    route.emplace_back(const_cast<engine::Transform*>(targetPoint));
  }
  const bool hasRoute = !route.empty();
  if (hasRoute) points = std::move(route);
  randomizeReversePoints = false;
  mustReversePoints = false;
  mustStop = false;
  MovableWaypoints::Init();
  targetIndex = 0;
  // Standing at the target already: nothing to travel, so the platform stays stopped rather
  // than running its previous route again.
  _routeReady = hasRoute;
  if (_routeReady) stopped = false;
}

void MovablePivot::SetTarget(BalancePosition target) {
  if (_startFailed) return;  // a platform whose set-up failed never moves
  _balancePosition = target;
  DetectPosition();
  Init();
  if (_routeReady) CheckData();
}

void MovablePivot::DetectCycleEnd() {
  if (static_cast<std::size_t>(targetIndex) >= points.size()) {
    targetIndex = 0;
    stopped = true;
  }
  DetectPosition();
  const bool atTarget = (_balancePosition == BalancePosition::Top && _atTop) ||
                        (_balancePosition == BalancePosition::Bottom && _atBottom) ||
                        (_balancePosition == BalancePosition::Middle && _atMiddle);
  if (atTarget) visitedPoints.clear();
}

ZG_REGISTER_COMPONENT(MovablePivot);

}  // namespace zg::_02_Scripts::Environment::MovableObjects

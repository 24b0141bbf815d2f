#include "environment/movable/movable_waypoints.h"

#include <algorithm>
#include <cmath>

#include "pieces/configuration_error.h"
#include "pieces/trigger_parent.h"
#include "platform/base/random.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace zg::_02_Scripts::Environment::MovableObjects {

namespace {

float DistanceXY(const engine::Vector3& a, const engine::Vector3& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

engine::Vector3 MoveTowards(const engine::Vector3& from, const engine::Vector3& to,
                            float maxDelta) {
  const engine::Vector3 delta = to - from;
  const float distance = glm::length(delta);
  if (distance <= maxDelta || distance == 0.0f) return to;
  return from + delta / distance * maxDelta;
}

int CoinToss() {
  return engine::Random::Range(0, 1);
}

}  // namespace

void MovableWaypoints::Start() {
  CheckPointsParent();
  Init();
  CheckData();
}

void MovableWaypoints::CheckPointsParent() {
  if (!pointsParent) return;
  std::vector<engine::Ref<engine::Transform>> children;
  for (engine::Transform* child : pointsParent->children()) {
    if (child->gameObject().activeInHierarchy()) children.emplace_back(child);
  }
  if (!children.empty()) points = std::move(children);
}

void MovableWaypoints::Init() {
  _triggerParentScript = GetComponent<EventDriven::TriggerParent>();
  _triggersParent = static_cast<bool>(_triggerParentScript);
  _useSound = static_cast<bool>(audioSource);
  _changesClips = up != nullptr && down != nullptr;
  _autoAddTime = timeToWaitAtPoint.empty() || timeToWaitAtPoint.size() != points.size();
  if (randomizeReversePoints) mustReversePoints = CoinToss() == 1;
  if (mustReversePoints) std::reverse(points.begin(), points.end());
  if (_autoAddTime) timeToWaitAtPoint.assign(points.size(), 0.0f);
  targetIndex = 1;
}

bool MovableWaypoints::CheckData() {
  if (!timeToWaitAtPoint.empty() && timeToWaitAtPoint.size() != points.size()) {
    _dataOk = false;
    ReportConfigurationError(*this, "MovableWaypoints",
                             "Time To Wait at Point must be the same size as Points");
    return false;
  }
  if (points.empty()) {
    _dataOk = false;
    engine::Log::Error("No information in Points");
    return false;
  }
  _dataOk = true;
  return true;
}

void MovableWaypoints::ChooseClip() {
  if (!_changesClips || !audioSource) return;
  if (targetIndex < 0 || static_cast<std::size_t>(targetIndex) >= points.size()) return;
  const engine::Transform* point = points[static_cast<std::size_t>(targetIndex)].get();
  if (point == nullptr) return;
  // Level with the point (within the arrival distance) counts as at it: the down clip.
  const engine::AudioClipPtr& clip =
      transform().position().y > point->position().y - engine::kArrivedDistance ? down : up;
  if (audioSource->clip != clip) audioSource->clip = clip;
}

void MovableWaypoints::ExecuteMovement() {
  if (!_dataOk) return;
  const float step = engine::Time::deltaTime();
  if (_wakingUp) {
    _startTimeCounter += step;
    if (_startTimeCounter < initialWait) return;
    _wakingUp = false;
  }
  if (_useSound && !_isSoundPlaying && audioSource) {
    ChooseClip();
    audioSource->Play();
    _isSoundPlaying = true;
  }
  if (targetIndex < 0 || static_cast<std::size_t>(targetIndex) >= points.size()) {
    DetectCycleEnd();
    return;
  }
  engine::Transform* point = points[static_cast<std::size_t>(targetIndex)].get();
  if (point == nullptr) {
    // A point that was removed from the scene is skipped.
    ++targetIndex;
    DetectCycleEnd();
    return;
  }
  if (DistanceXY(transform().position(), point->position()) < engine::kArrivedDistance) {
    visitedPoints.emplace_back(point);
    _timeCounter += step;
    ChooseClip();
    if (_timeCounter > timeToWaitAtPoint[static_cast<std::size_t>(targetIndex)]) {
      _timeCounter = 0.0f;
      if (_useSound && audioSource) audioSource->Play();
      if (mustStop &&
          (!_triggersParent || !_triggerParentScript || !_triggerParentScript->isChildOn)) {
        stopped = true;
      }
      ++targetIndex;
      DetectCycleEnd();
    }
  }
  if (stopped) return;
  if (targetIndex < 0 || static_cast<std::size_t>(targetIndex) >= points.size()) return;
  point = points[static_cast<std::size_t>(targetIndex)].get();
  if (point == nullptr) return;
  transform().set_position(MoveTowards(transform().position(), point->position(), speed * step));
}

void MovableWaypoints::DetectCycleEnd() {
  if (static_cast<std::size_t>(targetIndex) >= points.size()) {
    targetIndex = 0;
    visitedPoints.clear();
  }
}

ZG_REGISTER_COMPONENT(MovableWaypoints);

}  // namespace zg::_02_Scripts::Environment::MovableObjects

// A lift or balance platform on a line of points (orderedList, in spatial order from one end
// to the other) with three stops: topPoint, middlePoint and bottomPoint. SetTarget sends it
// along the line to one of them; it runs that route once and stops. It is stopped (set in the
// scene) until the first target is set.
#pragma once

#include <vector>

#include "environment/movable/movable_enums.h"
#include "environment/movable/movable_waypoints.h"

namespace zg::_02_Scripts::Environment::MovableObjects {

class MovablePivot : public MovableWaypoints {
 public:
  using BalancePosition = General::BalancePosition;

  std::vector<engine::Ref<engine::Transform>> orderedList;
  engine::Ref<engine::Transform> middlePoint;
  engine::Ref<engine::Transform> topPoint;
  engine::Ref<engine::Transform> bottomPoint;

  void Start() override;
  void CheckPointsParent() override;
  void Init() override;
  void DetectCycleEnd() override;

  // Sends the platform to the top, middle or bottom point. None is refused with the error
  // "Target positions value is invalid." and changes nothing.
  virtual void SetTarget(BalancePosition target);

  BalancePosition GetBalancePosition() const { return _balancePosition; }
  bool AtTop() const { return _atTop; }
  bool AtBottom() const { return _atBottom; }
  bool AtMiddle() const { return _atMiddle; }

  template <class F>
  static void Reflect(F& f) {
    MovableWaypoints::Reflect(f);
    f.Field("orderedList", &MovablePivot::orderedList);
    f.Field("middlePoint", &MovablePivot::middlePoint);
    f.Field("topPoint", &MovablePivot::topPoint);
    f.Field("bottomPoint", &MovablePivot::bottomPoint);
  }

 private:
  void DetectPosition();
  int IndexOf(const engine::Transform* point) const;

  engine::Vector3 _topPos{0.0f};
  engine::Vector3 _bottomPos{0.0f};
  engine::Vector3 _currentPos{0.0f};
  BalancePosition _balancePosition = BalancePosition::None;
  int _currentIndex = 0;
  int _directionTargetIndex = 0;
  bool _atTop = false;
  bool _atBottom = false;
  bool _atMiddle = false;
  bool _routeReady = false;   // the last Init() found a route to travel
  bool _startFailed = false;  // a configuration error at start: the platform never moves
};

}  // namespace zg::_02_Scripts::Environment::MovableObjects

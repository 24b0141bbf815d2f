// A platform that visits a list of points in a loop: it starts at its place, goes to points[1],
// points[2], ..., the last point, then straight back to points[0] and on, waiting
// timeToWaitAtPoint[i] seconds at each point. With mustStop it halts at each point unless the
// dog rides it (a TriggerParent on the same object says so); StartMovement sends it on.
//
// Points come from `points`, or from the active children of `pointsParent` when that is set.
// A wait list left empty, or whose length differs from the points, becomes one 0 per point.
// Without points the platform logs the error "No information in Points" and stays idle.
#pragma once

#include <vector>

#include "pieces/abs_movable.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"

namespace zg::_02_Scripts::EventDriven {
class TriggerParent;
}

namespace zg::_02_Scripts::Environment::MovableObjects {

class MovableWaypoints : public AbsMovable {
 public:
  bool mustReversePoints = false;  // travel the points in reverse order
  std::vector<engine::Ref<engine::Transform>> points;
  std::vector<float> timeToWaitAtPoint;          // seconds, one per point (zeros when left out)
  engine::Ref<engine::Transform> pointsParent;   // optional
  engine::Ref<engine::AudioSource> audioSource;  // optional
  engine::AudioClipPtr up;                       // optional: played while rising
  engine::AudioClipPtr down;                     // optional: played while sinking

  void Start() override;
  void ExecuteMovement() override;
  engine::Vector3 DefineCollisionDirection() override { return engine::Vector3{0.0f}; }

  virtual void CheckPointsParent();
  virtual void Init();
  virtual void DetectCycleEnd();

  // The route state (for tests and tools).
  int GetTargetIndex() const { return targetIndex; }
  const std::vector<engine::Ref<engine::Transform>>& GetVisitedPoints() const {
    return visitedPoints;
  }
  bool DataOk() const { return _dataOk; }

  template <class F>
  static void Reflect(F& f) {
    AbsMovable::Reflect(f);
    f.Field("randomizeReversePoints", &MovableWaypoints::randomizeReversePoints);
    f.Field("mustReversePoints", &MovableWaypoints::mustReversePoints);
    f.Field("points", &MovableWaypoints::points);
    f.Field("timeToWaitAtPoint", &MovableWaypoints::timeToWaitAtPoint);
    f.Field("pointsParent", &MovableWaypoints::pointsParent);
    f.Field("audioSource", &MovableWaypoints::audioSource);
    f.Field("up", &MovableWaypoints::up);
    f.Field("down", &MovableWaypoints::down);
  }

 protected:
  // The data check after Init(): false (and _dataOk cleared) when the waits or points are bad.
  bool CheckData();
  // The clip for the leg towards points[targetIndex] (both clips set only).
  void ChooseClip();

  bool randomizeReversePoints = false;  // toss a coin for mustReversePoints at start
  std::vector<engine::Ref<engine::Transform>> visitedPoints;
  int targetIndex = 0;
  bool _dataOk = true;

 private:
  float _timeCounter = 0.0f;
  float _startTimeCounter = 0.0f;
  bool _useSound = false;
  bool _changesClips = false;
  bool _wakingUp = true;
  bool _isSoundPlaying = false;
  bool _triggersParent = false;
  bool _autoAddTime = false;
  engine::Ref<EventDriven::TriggerParent> _triggerParentScript;
};

}  // namespace zg::_02_Scripts::Environment::MovableObjects

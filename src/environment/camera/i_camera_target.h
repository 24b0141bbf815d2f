// What the on/off camera zone and the camera zones ask of a camera-target piece: put the target
// into the camera, take it out, and hear whether the dog is in the zone that drives it. The
// level's CameraTargetManager implements it.
#pragma once

namespace zg::_02_Scripts::Camera {

class ICameraTarget {
 public:
  virtual ~ICameraTarget() = default;
  virtual void AddTarget() = 0;
  virtual void RemoveTarget() = 0;
  virtual void NotifyPlayerOn(bool value) = 0;
};

}  // namespace zg::_02_Scripts::Camera

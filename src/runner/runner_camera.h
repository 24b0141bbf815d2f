// The camera of the camp and the runner. It follows its target (the runner dog) horizontally,
// `lookAhead` units in front, and keeps a steady height: the ground line `groundY` stays at
// `groundViewport` of the picture's height from the bottom, whatever the picture's shape (a
// phone held upright shows more sky above the same ground, with the camera's minVisibleWidth).
// A jump or a raised platform does not move the view up and down. Without a target the camera
// only keeps the height (the camp). It runs in LateUpdate, after the dog moved in the frame.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace zg::_02_Scripts::Runner {

class RunnerCamera : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;  // followed horizontally; none: the x stays
  float lookAhead = 4.0f;                 // the camera's x is the target's x plus this
  float groundY = 0.0f;                   // the world height of the ground line
  float groundViewport = 0.3f;            // where it sits in the picture, 0 bottom to 1 top

  void Awake() override;
  void LateUpdate() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("target", &RunnerCamera::target);
    f.Field("lookAhead", &RunnerCamera::lookAhead);
    f.Field("groundY", &RunnerCamera::groundY);
    f.Field("groundViewport", &RunnerCamera::groundViewport);
  }
};

}  // namespace zg::_02_Scripts::Runner

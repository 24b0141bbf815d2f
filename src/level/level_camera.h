// Points the level kit's camera at the dog. The kit is a template and the dog lives in the
// level scene, so the camera cannot name the dog in content: at creation this component finds
// the object tagged "Player", makes it the rig's target with dogOffset and places the camera on
// it at once (no glide from the kit's origin). It sits on the kit's root beside the level
// controller, so a level scene sets its own camera boundaries by overriding `boundaries` there.
#pragma once

#include "platform/camera/camera_rig.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"

namespace zg {

class LevelCamera : public engine::Component {
 public:
  engine::Ref<engine::CameraRig> cameraRig;  // set in the kit: the level's camera
  engine::Vector2 dogOffset{2.5f, 1.5f};     // where the dog sits in the view
  engine::CameraBoundaries boundaries;       // set in the scene: the level's edges

  void Awake() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("cameraRig", &LevelCamera::cameraRig);
    f.Field("dogOffset", &LevelCamera::dogOffset);
    f.Field("boundaries", &LevelCamera::boundaries);
  }
};

}  // namespace zg

// Points the level kit's camera at the dog. The kit is a template and the dog lives in the
// level scene, so the camera cannot name the dog in content: at creation this component finds
// the object tagged "Player", makes it the rig's target with dogOffset and places the camera on
// it at once (no glide from the kit's origin). It sits on the kit's root beside the level
// controller, so a level scene sets its own camera boundaries by overriding `boundaries` there.
//
// The view keeps its framing on every screen shape. The camera's orthographic size (half the
// visible height) is the kit's on a landscape screen; on a narrow one (a phone held upright)
// it grows until the view is minVisibleWidth world units across, though never taller than the
// boundaries' top and bottom allow. dogOffset is the dog's place for a 16:9 view; its sideways
// part follows the view's width, so the dog keeps the same share of the screen ahead of it
// whatever the shape. The framing is worked out at creation and again whenever the picture
// changes shape (a window resized, a phone turned).
#pragma once

#include "platform/camera/camera_rig.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"

namespace zg {

class LevelCamera : public engine::Component {
 public:
  engine::Ref<engine::CameraRig> cameraRig;  // set in the kit: the level's camera
  engine::Vector2 dogOffset{2.5f, 1.5f};     // where the dog sits in a 16:9 view
  float minVisibleWidth = 12.0f;             // world units the view keeps across; 0: no minimum
  engine::CameraBoundaries boundaries;       // set in the scene: the level's edges

  // The camera's half-height and the dog's offset for a picture of `aspect` (width over
  // height), from the kit's half-height; maxSize > 0 caps the half-height (the boundaries'
  // half-distance), but never below the kit's.
  struct Framing {
    float orthographicSize = 5.0f;
    engine::Vector2 dogOffset{0.0f, 0.0f};
  };
  static Framing FrameFor(float aspect, float baseSize, engine::Vector2 dogOffset,
                          float minVisibleWidth, float maxSize);

  void Awake() override;
  void LateUpdate() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("cameraRig", &LevelCamera::cameraRig);
    f.Field("dogOffset", &LevelCamera::dogOffset);
    f.Field("minVisibleWidth", &LevelCamera::minVisibleWidth);
    f.Field("boundaries", &LevelCamera::boundaries);
  }

 private:
  // Frames the view for the picture's current shape; the dog's offset follows.
  void Reframe();

  float baseSize_ = 5.0f;      // the kit's orthographic size
  float framedAspect_ = 0.0f;  // the picture shape the view was framed for
  engine::Ref<engine::Transform> dog_;
};

}  // namespace zg

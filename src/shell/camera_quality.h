// CameraQuality: switches its camera's image-enhancement effect to the player's graphics
// quality. updateCamera() runs when the scene opens (and whenever the menus ask for it by name):
// with an effect and a game manager, the effect is enabled exactly when the game manager's
// isHighQuality is true. Without either, nothing changes. The effect is the one set in the scene,
// or, when that is left empty, the one on the camera's own object.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/rendering/image_enhancement.h"

namespace zg::_10_Modules::Profiler {

class CameraQuality : public engine::Component {
 public:
  engine::Ref<engine::ImageEnhancement> imageEnhancement;  // scene: the camera's effect

  void Awake() override;
  void updateCamera();

  template <class F>
  static void Reflect(F& f) {
    f.Field("imageEnhancement", &CameraQuality::imageEnhancement);
    f.Method("updateCamera", &CameraQuality::updateCamera);
  }
};

}  // namespace zg::_10_Modules::Profiler

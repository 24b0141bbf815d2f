// Keeps an interface panel over a world object: each frame the panel's anchors are put on the
// screen point of the target as the main camera sees it, plus an offset in canvas units. The
// country card of the world map is drawn this way, so that it stays readable and tappable like
// any other interface control.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace zg {

class WorldAnchoredPanel : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;  // set in the scene: the world object to follow
  engine::Vector2 offset{0.0f};           // canvas units from the target's screen point

  void Start() override { Follow(); }
  void LateUpdate() override { Follow(); }
  // Places the panel now (needs a RectTransform on this object and a main camera).
  void Follow();

  template <class F>
  static void Reflect(F& f) {
    f.Field("target", &WorldAnchoredPanel::target);
    f.Field("offset", &WorldAnchoredPanel::offset);
  }
};

}  // namespace zg

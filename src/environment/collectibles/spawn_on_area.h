// SpawnOnArea: rains copies of a template (typically bones) over a stretch of the level. From
// start on, for ever, every `frequency` seconds, it makes one copy at a random x between the two
// points, at the higher point's y and z 0, with the template's own rotation; the first copy
// comes at start.
#pragma once

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/routine.h"
#include "platform/core/transform.h"

namespace zg::_02_Scripts::Collectibles::BonesBehaviour {

class SpawnOnArea : public engine::Component {
 public:
  engine::TemplateRef objectToSpawn;
  engine::Ref<engine::Transform> leftPoint;
  engine::Ref<engine::Transform> rightPoint;
  float frequency = 0.0f;  // seconds between copies (0: one a frame)

  void Start() override;

  float xLower() const { return xLowerLimit; }
  float xUpper() const { return xUpperLimit; }
  float y() const { return yValue; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("objectToSpawn", &SpawnOnArea::objectToSpawn);
    f.Field("leftPoint", &SpawnOnArea::leftPoint);
    f.Field("rightPoint", &SpawnOnArea::rightPoint);
    f.Field("frequency", &SpawnOnArea::frequency);
  }

 private:
  engine::Routine SpawnForEver();

  float xLowerLimit = 0.0f;
  float xUpperLimit = 0.0f;
  float yValue = 0.0f;
  float zValue = 0.0f;
};

}  // namespace zg::_02_Scripts::Collectibles::BonesBehaviour

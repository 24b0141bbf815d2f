#include "environment/collectibles/spawn_on_area.h"

#include <algorithm>
#include <cmath>

#include "environment/collectibles/spawn_helpers.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/core/component_registry.h"

namespace zg::_02_Scripts::Collectibles::BonesBehaviour {

void SpawnOnArea::Start() {
  if (!leftPoint || !rightPoint) {
    engine::Log::Error("SpawnOnArea on '" + gameObject().name() +
                       "': leftPoint and rightPoint must both be set; nothing is spawned");
    return;
  }
  const engine::Vector3 a = leftPoint->position();
  const engine::Vector3 b = rightPoint->position();
  xLowerLimit = std::min(a.x, b.x);
  xUpperLimit = std::max(a.x, b.x);
  yValue = std::max(a.y, b.y);
  zValue = 0.0f;
  StartCoroutine(SpawnForEver());
}

engine::Routine SpawnOnArea::SpawnForEver() {
  for (;;) {
    const float x = engine::Random::Range(xLowerLimit, std::nextafter(xUpperLimit, INFINITY));
    Spawn::SpawnAt(objectToSpawn, engine::Vector3{x, yValue, zValue});
    co_await engine::WaitForSeconds{frequency};
  }
}

ZG_REGISTER_COMPONENT(SpawnOnArea);

}  // namespace zg::_02_Scripts::Collectibles::BonesBehaviour

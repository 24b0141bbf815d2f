// One heart icon of the level HUD: two looks, full and empty, of which one is shown.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"

namespace zg {

class HeartStatusManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> empty;  // set in the scene: the empty look
  engine::Ref<engine::GameObject> full;   // set in the scene: the full look
  bool isFull = true;                     // the look shown at start; follows the last call below

  // Full look on, empty look off.
  void fullHeart();
  // Full look off, empty look on.
  void emptyHeart();

  // Shows the look isFull says. A look that is not set is reported once and skipped.
  void Start() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("empty", &HeartStatusManager::empty);
    f.Field("full", &HeartStatusManager::full);
    f.Field("isFull", &HeartStatusManager::isFull);
    f.Method("fullHeart", &HeartStatusManager::fullHeart);
    f.Method("emptyHeart", &HeartStatusManager::emptyHeart);
  }
};

}  // namespace zg

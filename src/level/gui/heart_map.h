// A heart icon of the HUD with its place in the row: the heart shows full while at least
// `index` hearts remain.
#pragma once

#include <cstdint>

#include "level/gui/heart_status_manager.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"

namespace zg {

struct HeartMap {
  std::int32_t index = 0;
  engine::Ref<HeartStatusManager> heart;

  template <class F>
  static void Reflect(F& f) {
    f.Field("index", &HeartMap::index);
    f.Field("heart", &HeartMap::heart);
  }
};

}  // namespace zg

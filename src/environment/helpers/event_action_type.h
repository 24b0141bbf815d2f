// What an EventOnChangePos does when its object has been moved. The numbers are stored in scene
// data and must never change.
#pragma once

#include <cstdint>

namespace zg::_02_Scripts::General {

enum class EventActionType : std::int32_t {
  Destroy = 0,
  PlaySound = 1,
};

}  // namespace zg::_02_Scripts::General

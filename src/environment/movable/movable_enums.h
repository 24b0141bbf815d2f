// Enumerations of the movable objects. Their numbers are stored in scene data and must never
// change.
#pragma once

#include <cstdint>

namespace zg::_02_Scripts::General {

// An axis or a combination of axes. Movers accept only X, Y and Z; the position watchers
// (EventOnChangePos) accept every value.
enum class Axis : std::int32_t {
  X = 0,
  Y = 1,
  Z = 2,
  XY = 3,
  XZ = 4,
  YZ = 5,
  XYZ = 6,
};

// Where a balancing pivot platform is sent.
enum class BalancePosition : std::int32_t {
  Bottom = 0,
  Middle = 1,
  Top = 2,
  None = 3,
};

}  // namespace zg::_02_Scripts::General

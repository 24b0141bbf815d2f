// What a hazard costs the dog. The numbers are stored in scene data and must never change.
#pragma once

#include <cstdint>

namespace zg::_02_Scripts::General {

enum class DamageType : std::int32_t {
  Energy = 0,   // hearts (through the level events, or a knock-out)
  Stamina = 1,  // the stamina bar
};

}  // namespace zg::_02_Scripts::General

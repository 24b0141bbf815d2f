// Arithmetic on the saved counts (bones, gems, stars, energy, power-ups, level counters). A count
// that reaches the end of the int range stays there instead of wrapping round to the other end,
// so a saved total never turns negative by growing (or huge by shrinking).
#pragma once

#include <limits>

namespace zg::_02_Scripts::GameManager::Model {

// a + b, held at the int limits.
constexpr int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) {
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  }
  return sum;
}

// a - b, held at the int limits.
constexpr int SaturatingSub(int a, int b) {
  int difference = 0;
  if (__builtin_sub_overflow(a, b, &difference)) {
    return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  }
  return difference;
}

}  // namespace zg::_02_Scripts::GameManager::Model

// The runner's one source of random rolls: section picks, element rolls and candidate sets all
// draw from it. It starts from a fixed seed, so a headless run builds the same track frame for
// frame; tests seed it to pin the rolls they look at.
#pragma once

#include <cstdint>

namespace zg::_02_Scripts::Runner {

class RunnerRandom {
 public:
  static constexpr std::uint32_t kDefaultSeed = 0x5EC7104u;

  static void Seed(std::uint32_t seed);
  // A whole number from minInclusive to maxInclusive (minInclusive when the range is empty).
  static int Range(int minInclusive, int maxInclusive);
};

}  // namespace zg::_02_Scripts::Runner

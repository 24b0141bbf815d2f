// The game's random numbers: which sound plays, where a spawner drops its pick-ups, how long an
// intermittent hazard stays off, which way a platform starts. One generator for the whole game,
// seeded from the device's entropy, except where a run must repeat: headless runs seed it with a
// fixed number, so every run of a script draws the same numbers in the same order.
#pragma once

#include <cstdint>

namespace zg::engine {

class Random {
 public:
  // Every later draw follows from this seed.
  static void Seed(std::uint32_t seed);
  // A new seed from the device's entropy (the state the game starts in).
  static void SeedFromDevice();
  // A whole number from min to max, both included (min when max < min).
  static int Range(int min, int max);
  // A number from min to max (min when max <= min).
  static float Range(float min, float max);
};

}  // namespace zg::engine

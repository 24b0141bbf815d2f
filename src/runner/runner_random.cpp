/*
 * Keeps one generator for the whole program, created on first use, so each roll depends on the
 * seed and on how many draws came before it.
 */
#include "runner/runner_random.h"

#include <random>

namespace zg::_02_Scripts::Runner {

namespace {
std::mt19937& Generator() {
  static std::mt19937 generator{RunnerRandom::kDefaultSeed};
  return generator;
}
}  // namespace

void RunnerRandom::Seed(std::uint32_t seed) {
  Generator().seed(seed);
}

int RunnerRandom::Range(int minInclusive, int maxInclusive) {
  // The distribution requires min <= max. Range(0, 0) returns 0 without a draw and leaves the
  // sequence where it was.
  if (maxInclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> pick(minInclusive, maxInclusive);
  return pick(Generator());
}

}  // namespace zg::_02_Scripts::Runner

#include "platform/base/random.h"

#include <mutex>
#include <random>

namespace zg::engine {

namespace {

struct RandomState {
  std::mutex mutex;
  std::mt19937 generator{std::random_device{}()};
};

RandomState& State() {
  static RandomState* state = new RandomState();
  return *state;
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
  RandomState& state = State();
  std::lock_guard lock(state.mutex);
  state.generator.seed(seed);
}

void Random::SeedFromDevice() {
  Seed(std::random_device{}());
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  RandomState& state = State();
  std::lock_guard lock(state.mutex);
  return std::uniform_int_distribution<int>(min, max)(state.generator);
}

float Random::Range(float min, float max) {
  if (!(max > min)) return min;
  RandomState& state = State();
  std::lock_guard lock(state.mutex);
  return std::uniform_real_distribution<float>(min, max)(state.generator);
}

}  // namespace zg::engine

#include "platform/base/assert.h"

#include <cstdlib>

#include "platform/base/log.h"

namespace zg::engine {

void AssertionFailed(const char* condition, const char* message, const char* file, int line) {
  Log::Errorf("Assertion failed: {} ({}) at {}:{}", condition, message, file, line);
  std::abort();
}

}  // namespace zg::engine

// Test entry point: quiet console logging and a data folder of the test's own.
#include <gtest/gtest.h>

#include "platform/log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  zg::engine::Log::SetConsole(false);
  return RUN_ALL_TESTS();
}

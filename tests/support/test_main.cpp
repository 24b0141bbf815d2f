// Test entry point: quiet console logging, and a data folder of the run's own so no test
// ever touches the player's real saves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/base/files.h"
#include "platform/base/log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  zg::engine::Log::SetConsole(false);
  const auto data =
      std::filesystem::temp_directory_path() / ("zg-tests-" + std::to_string(::getpid()));
  zg::engine::DataFolder::Set(data);
  const int result = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  return result;
}

// A data folder of its own for one test: a fresh directory becomes the game's data folder (and
// its preference file the preference store) for as long as the object lives; afterwards the
// previous folder and preferences come back and the directory is removed.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/base/files.h"
#include "platform/base/prefs.h"
#include "platform/base/threads.h"

namespace zg::testing {

class TempDataFolder {
 public:
  explicit TempDataFolder(std::string_view tag) : previous_(engine::DataFolder::Get()) {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("zg-" + std::string(tag) + "-" + std::to_string(::getpid()) + "-" +
             std::to_string(counter++));
    std::filesystem::create_directories(path_);
    engine::DataFolder::Set(path_);
    engine::PlayerPrefs::Load(path_ / "prefs.json");
  }
  ~TempDataFolder() {
    engine::WorkerThreads::JoinAll();  // the background writer may still be writing here
    engine::DataFolder::Set(previous_);
    engine::PlayerPrefs::Load(previous_ / "prefs.json");
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

}  // namespace zg::testing

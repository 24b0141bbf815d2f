// What every fuzz target shares: a quiet log, and a scratch folder of the process's own that is
// the game's data folder for the whole run and is removed when the run ends. Targets write only
// inside it, and empty it after each input (Reset), so one input never sees what another left.
// The folder is in memory (/dev/shm) where there is one: saves are flushed to the disk, which on
// a real disk would make the targets that write a hundred times slower.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/threads.h"

namespace zg::fuzz {

class Scratch {
 public:
  // The scratch folder, made (and the log silenced) on first use.
  static const std::filesystem::path& Folder() {
    static const std::filesystem::path* const folder = new std::filesystem::path(Make());
    return *folder;
  }
  // A file in the scratch folder holding exactly `text`.
  static std::filesystem::path Write(std::string_view name, std::string_view text) {
    const std::filesystem::path file = Folder() / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return file;
  }
  // Waits for background writes, then removes everything in the scratch folder.
  static void Reset() {
    engine::WorkerThreads::JoinAll();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec)) {
      std::filesystem::remove_all(entry.path(), ec);
    }
  }

 private:
  static std::filesystem::path Make() {
    engine::Log::SetConsole(false);
    std::error_code ec;
    const std::filesystem::path memory = "/dev/shm";
    const std::filesystem::path base =
        ::access(memory.c_str(), W_OK) == 0 ? memory : std::filesystem::temp_directory_path();
    const std::filesystem::path folder = base / ("zg-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    engine::DataFolder::Set(folder);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Folder(), ignored);
    });
    return folder;
  }
};

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace zg::fuzz

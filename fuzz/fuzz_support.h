// What every fuzz target shares: a quiet log, and a scratch folder of the process's own that is
// removed when the run ends. It holds the game's data folder for the whole run (Scratch::Folder:
// targets write only inside it, and empty it after each input with Reset, so one input never
// sees what another left) and, for the content targets, an assets folder (ScratchAssets) that
// mirrors the shipped one with links, so a fuzzed file sits among the real sprites, sounds and
// templates it may name. The scratch folder is in memory (/dev/shm) where there is one: saves
// are flushed to the disk, which on a real disk would make the targets that write a hundred
// times slower.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <cerrno>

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
#include "platform/core/assets.h"

namespace zg::fuzz {

class Scratch {
 public:
  static constexpr std::string_view kPrefix = "zg-fuzz-";

  // The process's scratch folder, made (and the log silenced) on first use.
  static const std::filesystem::path& Base() {
    static const std::filesystem::path* const base = new std::filesystem::path(Make());
    return *base;
  }
  // The game's data folder: Base()/data.
  static const std::filesystem::path& Folder() {
    static const std::filesystem::path* const folder = new std::filesystem::path([] {
      const std::filesystem::path data = Base() / "data";
      std::filesystem::create_directories(data);
      engine::DataFolder::Set(data);
      return data;
    }());
    return *folder;
  }
  // A file in the data folder holding exactly `text`.
  static std::filesystem::path Write(std::string_view name, std::string_view text) {
    return WriteFile(Folder() / name, text);
  }
  static std::filesystem::path WriteFile(const std::filesystem::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return file;
  }
  // Waits for background writes, then removes everything in the data folder.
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
    RemoveLeftovers(base);
    const std::filesystem::path folder = base / (std::string(kPrefix) + std::to_string(::getpid()));
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Base(), ignored);
    });
    return folder;
  }
  // A run that crashed (the crash is what a fuzzer is for) never removed its folder: the folders
  // of processes that no longer exist go.
  static void RemoveLeftovers(const std::filesystem::path& base) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(kPrefix, 0) != 0) continue;
      const std::string digits = name.substr(kPrefix.size());
      if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
      const auto pid = static_cast<pid_t>(std::stol(digits));
      if (::kill(pid, 0) != 0 && errno == ESRCH) std::filesystem::remove_all(entry.path(), ec);
    }
  }
};

// The assets folder of a content target: Base()/assets, made on first use as a copy of the
// shipped folder's tree whose files are links to the shipped files, and set as the assets root.
// Write puts the fuzzed text in it as FOLDER/Fuzz.json, next to the shipped files of its kind.
class ScratchAssets {
 public:
  static constexpr std::string_view kName = "Fuzz";

  static const std::filesystem::path& Root() {
    static const std::filesystem::path* const root = new std::filesystem::path(Make());
    return *root;
  }
  // FOLDER/Fuzz.json under the assets root holding exactly `text` (FOLDER made when missing).
  static std::filesystem::path Write(const std::filesystem::path& folder, std::string_view text) {
    const std::filesystem::path dir = Root() / folder;
    std::filesystem::create_directories(dir);
    return Scratch::WriteFile(dir / (std::string(kName) + ".json"), text);
  }

 private:
  static std::filesystem::path Make() {
    Scratch::Folder();  // whatever a reader writes goes to the scratch data folder
    const std::filesystem::path shipped = engine::Assets::Root();
    const std::filesystem::path root = Scratch::Base() / "assets";
    std::filesystem::create_directories(root);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(shipped)) {
      const std::filesystem::path mirror = root / entry.path().lexically_relative(shipped);
      if (entry.is_directory()) {
        std::filesystem::create_directories(mirror);
      } else {
        std::filesystem::create_symlink(entry.path(), mirror);
      }
    }
    engine::Assets::SetRoot(root);
    return root;
  }
};

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace zg::fuzz

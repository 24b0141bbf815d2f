// The preference store reading a file's text: whatever the file holds, loading ends with a
// usable store, and nothing of the file is lost: a file it cannot use, or one holding values it
// skips, is kept aside by the time the store writes over it. What the store then writes reads
// back without damage.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/base/prefs.h"

namespace {

// Files the store moved aside ("prefs.json.corrupt", "prefs.json.corrupt.1", ...).
int DamagedCopies() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(zg::fuzz::Scratch::Folder())) {
    if (entry.path().filename().string().rfind("prefs.json.corrupt", 0) == 0) ++count;
  }
  return count;
}

// Whether the preference file or one of its copies kept aside holds exactly `text`.
bool Kept(std::string_view text) {
  for (const auto& entry : std::filesystem::directory_iterator(zg::fuzz::Scratch::Folder())) {
    if (entry.path().filename().string().rfind("prefs.json", 0) != 0) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string held{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (held == text) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using zg::engine::LogCapture;
  using zg::engine::LogLevel;
  using zg::engine::PlayerPrefs;
  const std::filesystem::path file =
      zg::fuzz::Scratch::Write("prefs.json", zg::fuzz::Text(data, size));
  bool complained = false;
  {
    LogCapture log;
    PlayerPrefs::Load(file);
    complained = log.Count(LogLevel::Warning) + log.Count(LogLevel::Error) > 0;
  }
  // Reading keys of every type, one the file may hold and one it may not.
  for (const char* key : {"lang", "fuzz"}) {
    (void)PlayerPrefs::GetInt(key);
    (void)PlayerPrefs::GetFloat(key);
    (void)PlayerPrefs::GetString(key);
    (void)PlayerPrefs::HasKey(key);
  }
  PlayerPrefs::SetString("fuzz", "written");  // rewrites the file, unless it could not be kept
  zg::engine::WorkerThreads::JoinAll();       // the write may go through a writer thread
  const int damaged = DamagedCopies();
  // A file the store had something to say about is kept before it is written over.
  if (complained && !Kept(zg::fuzz::Text(data, size))) std::abort();
  if (std::filesystem::exists(file)) {
    PlayerPrefs::Load(file);
    if (DamagedCopies() != damaged || PlayerPrefs::GetString("fuzz") != "written") std::abort();
  }
  zg::fuzz::Scratch::Reset();
  return 0;
}

// The preference store reading a file's text: whatever the file holds, loading ends with a
// usable store (the file kept aside when it is damaged), and what the store then writes reads
// back without damage.
#include <cstdlib>
#include <filesystem>
#include <string>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using zg::engine::PlayerPrefs;
  const std::filesystem::path file =
      zg::fuzz::Scratch::Write("prefs.json", zg::fuzz::Text(data, size));
  PlayerPrefs::Load(file);
  const int damaged = DamagedCopies();
  // Reading keys of every type, one the file may hold and one it may not.
  for (const char* key : {"lang", "fuzz"}) {
    (void)PlayerPrefs::GetInt(key);
    (void)PlayerPrefs::GetFloat(key);
    (void)PlayerPrefs::GetString(key);
    (void)PlayerPrefs::HasKey(key);
  }
  PlayerPrefs::SetString("fuzz", "written");  // rewrites the file, unless it could not be kept
  zg::engine::WorkerThreads::JoinAll();       // the write may go through a writer thread
  if (std::filesystem::exists(file)) {
    PlayerPrefs::Load(file);
    if (DamagedCopies() != damaged || PlayerPrefs::GetString("fuzz") != "written") std::abort();
  }
  zg::fuzz::Scratch::Reset();
  return 0;
}

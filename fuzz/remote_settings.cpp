// Remote settings read from a file's text: a fetch of a file that exists reports it read (200) or
// damaged (500, no values taken), and every key it gave can be read as every type.
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "platform/services/remote_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using zg::engine::RemoteSettings;
  RemoteSettings::Reset();
  RemoteSettings::SetFile(
      zg::fuzz::Scratch::Write("remote_settings.json", zg::fuzz::Text(data, size)));
  int response = 0;
  RemoteSettings::OnCompleted([&response](bool, bool, int code) { response = code; });
  RemoteSettings::Fetch();
  if (response != RemoteSettings::kResponseOk && response != RemoteSettings::kResponseBadFile) {
    std::abort();
  }
  const auto keys = RemoteSettings::GetKeys();
  if (response == RemoteSettings::kResponseBadFile && !keys.empty()) std::abort();
  for (const std::string& key : keys) {
    if (!RemoteSettings::HasKey(key)) std::abort();
    (void)RemoteSettings::GetBool(key);
    (void)RemoteSettings::GetFloat(key);
    (void)RemoteSettings::GetInt(key);
    (void)RemoteSettings::GetString(key);
  }
  RemoteSettings::Reset();
  zg::fuzz::Scratch::Reset();
  return 0;
}

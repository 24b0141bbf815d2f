// Culture date parsing: the first byte picks the culture, the rest is the text read back. A text
// that reads as a time must be the culture's own form of it up to the canonical spelling: writing
// the time again and reading that gives the same time.
#include <array>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "platform/base/culture.h"

namespace {

// Cultures with different date orders, separators, clocks and digits.
constexpr std::array<const char*, 8> kCultures = {"en-US", "es-ES", "de-DE", "fr-FR",
                                                  "pt-BR", "tr-TR", "ja-JP", "ar-EG"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using zg::engine::Culture;
  static const bool once = [] {
    zg::fuzz::Scratch::Folder();
    Culture::SetTimeZone("Europe/Madrid");  // a zone with daylight saving, not the machine's
    return true;
  }();
  (void)once;
  if (size == 0) return 0;
  // Choosing the culture rebuilds its formatters, so it is only done when the culture changes;
  // the state after SetCulture is the same either way.
  static std::string current;
  const std::string culture = kCultures[data[0] % kCultures.size()];
  if (culture != current) {
    Culture::SetCulture(culture);
    current = culture;
  }
  const auto read = Culture::ParseDateTime(zg::fuzz::Text(data + 1, size - 1));
  if (read) {
    const std::string written = Culture::FormatDateTime(*read);
    if (Culture::ParseDateTime(written) != read) std::abort();
  }
  return 0;
}

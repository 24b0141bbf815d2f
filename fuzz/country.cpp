// Country records (assets/countries/NAME.json), read by name as the start scene's game manager
// reads the countries of its list. A record file never stops the scene: reading always succeeds,
// with the record the file gives or, when it is damaged (logged), one that keeps the name it
// was given and has no picture, music or map. The name as shown is then looked up.
#include <cstdlib>
#include <string>

#include "data/country_so.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zg::engine;
  static const bool once = [] {
    zg::fuzz::ScratchAssets::Root();
    Culture::SetCulture("en-US");
    return true;
  }();
  (void)once;
  zg::fuzz::ScratchAssets::Write("countries", zg::fuzz::Text(data, size));
  zg::CountrySO record;
  std::string error;
  const Json name = std::string(zg::fuzz::ScratchAssets::kName);
  if (!JsonCodec<zg::CountrySO>::Read(name, record, ReadOptions{}, error)) std::abort();
  (void)record.getCountryName();
  (void)record.countryMap.get();
  return 0;
}

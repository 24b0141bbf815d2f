// The market's catalogue built from a remote list of item codes (the text split at commas, as
// the remote settings do, and used for every tab): whatever the codes, the build ends, every
// item it makes gives goods, nothing is negative, and its picture is one the cards have.
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "fuzz_support.h"
#include "market/purchase_manager.h"
#include "shell/live_settings_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using zg::_10_Modules::Market::PurchaseManager;
  (void)zg::fuzz::Scratch::Base();  // silences the log
  const auto codes =
      zg::_10_Modules::Settings::LiveSettingsManager::SplitAtCommas(zg::fuzz::Text(data, size));
  const PurchaseManager::Tabs tabs{codes, codes, codes, codes, codes};
  int states = 0;
  PurchaseManager manager([&states](const std::string&) { ++states; }, tabs);
  if (states != 2) std::abort();
  if (manager.allMarketItems.size() > 5 * PurchaseManager::kMaxItemsPerTab) std::abort();
  static const std::set<std::string> pictures = {
      "",       "default", "coin_S", "coin_M",        "coin_L",
      "bone_S", "bone_M",  "bone_L", "invincibility", "magnet"};
  for (const auto& item : manager.allMarketItems) {
    if (item.goods.empty() || !item.enable) std::abort();
    if (!std::isfinite(item.amount) || item.amount < 0.0) std::abort();
    if (item.key.size() > PurchaseManager::kMaxCodeLength) std::abort();
    if (pictures.count(item.iconKey) == 0) std::abort();
    for (const auto& good : item.goods) {
      if (good.value < 0) std::abort();
    }
  }
  return 0;
}

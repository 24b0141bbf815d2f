// The market's catalogue records: what an item gives (Goods), how it is obtained
// (MarketItemType) and one catalogue entry (MarketItem), as built from an item code by the
// purchase manager (purchase_manager.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zg::_10_Modules::Market {

// One good and its amount. Names: "bones", "coins", "magnet", "velocity", "invincibility",
// "noAds", "multi_bones", "bark", "breed".
struct Goods {
  std::string name;
  int value = 0;

  bool operator==(const Goods&) const = default;
};

// How an item is obtained, with the code suffix that produces it.
enum class MarketItemType {
  CONSUMIBLE = 0,    // "c": a pack, bought in the store
  NOCONSUMIBLE = 1,  // "nc": a pack
  SUSCRIPTION = 2,   // "sus": a pack
  VIDEOREVIEW = 3,   // "vrw": a rewarded video, once per 24 hours per code
  LOGINFB = 4,       // "fb": taken once
  VISITFB = 5,       // "vfb": a visit of the first social page, once
  VISITTW = 6,       // "vtw": the second social page, once
  VISITINS = 7,      // "vinst": the third social page, once
  VISITWEB = 8,      // no code: choosing it does nothing
  SOFT = 9,          // number + "soft": paid in bones
  HARD = 10,         // number + "hard": paid in coins (gems)
};

// The three kinds bought in the store for real money.
inline bool IsPack(MarketItemType type) {
  return type == MarketItemType::CONSUMIBLE || type == MarketItemType::NOCONSUMIBLE ||
         type == MarketItemType::SUSCRIPTION;
}

// The kinds taken once (their key holds 1 in the preferences once taken).
inline bool IsTakenOnce(MarketItemType type) {
  return type >= MarketItemType::LOGINFB && type <= MarketItemType::VISITWEB;
}

// One catalogue entry.
struct MarketItem {
  std::string name;         // display name (a default; see nameKey)
  std::string description;  // display description (a default; see descriptionKey)
  double amount = 0.0;      // the price of a SOFT or HARD item, otherwise 0
  std::string labelamount;  // the price label of a pack (from the market's price table)
  std::string currency;     // empty for every item built from a code
  MarketItemType marketItemType = MarketItemType::VISITWEB;
  std::string key;      // the whole item code: cards, once-marks and video timers use it
  std::string idStore;  // the whole code for packs, empty otherwise
  std::string idStoreGoogle;
  std::string idStoreApple;
  std::vector<Goods> goods;    // in the order of the code's tokens
  std::string page;            // "sales", "bones", "coins", "free" or "powerUps"
  bool enable = true;          // the market shows it
  std::string iconKey;         // the card picture's name
  std::string nameKey;         // text key of the name, or empty
  std::string descriptionKey;  // text key of the description, or empty
  int nameValue = 0;           // the number of a "{0} Bones" / "{0} Coins" name
};

// The catalogue's page names, tab by tab.
inline constexpr std::string_view kPageSales = "sales";
inline constexpr std::string_view kPageBones = "bones";
inline constexpr std::string_view kPageCoins = "coins";
inline constexpr std::string_view kPageFree = "free";
inline constexpr std::string_view kPagePowerUps = "powerUps";

}  // namespace zg::_10_Modules::Market

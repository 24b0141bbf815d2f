// The market's catalogue and the delivery of goods.
//
// The catalogue is built once, when the user-interface manager creates the market, from five
// lists of item codes (one per tab) that the remote settings may replace. An item code is a
// string of tokens joined by "_": goods tokens ("1000b" bones, "50c" coins, "10m" magnets, "2v"
// velocity, "3i" invincibility, "2xb" bone multiplier, "1breed", "2bark", anything with "ads"
// for no ads) and a last token, the suffix, saying how the item is obtained:
//
//   "150c_20000b_15m_c"  a pack of 150 coins, 20000 bones and 15 magnets, bought in the store
//   "200b_vrw"           200 bones for a rewarded video, once a day
//   "3c_vfb"             3 coins, once, for visiting the first social page
//   "3m_1000soft"        3 magnets for 1000 bones ("5m_80hard": 5 magnets for 80 coins)
//
// Bad data never stops the game and never gives goods: a code with an unknown suffix, a price
// that is not a number, a code longer than kMaxCodeLength or one that gives nothing makes no
// item (a warning names it); a token whose number does not parse adds nothing from that check
// on; a list longer than kMaxItemsPerTab keeps its first entries.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "market/market_item.h"

namespace zg::_10_Modules::Market {

class PurchaseManager {
 public:
  using Status = std::function<void(const std::string&)>;
  using TimePoint = std::chrono::system_clock::time_point;

  // The five code lists, tab by tab.
  struct Tabs {
    std::vector<std::string> sales;
    std::vector<std::string> bones;
    std::vector<std::string> coins;
    std::vector<std::string> free;
    std::vector<std::string> powerUps;
  };

  static constexpr std::size_t kMaxCodeLength = 64;
  static constexpr std::size_t kMaxItemsPerTab = 40;
  // How long a video item waits before it can be watched again.
  static constexpr std::chrono::hours kVideoWait{24};

  // Builds the catalogue from the game manager's remote settings (the built-in lists when
  // there is no game manager), reporting "init" and then "complete" to status.
  explicit PurchaseManager(Status status);
  // The same from the given lists.
  PurchaseManager(Status status, const Tabs& tabs);

  // The built-in lists, used when the remote settings give none.
  static Tabs DefaultTabs();

  // One item from one code, for the page; nullopt when the code makes none (logged).
  static std::optional<MarketItem> BuildItem(std::string_view code, std::string_view page);
  // The card picture for these goods: "coin_S/M/L", "bone_S/M/L", "magnet", "invincibility"
  // for one good, "" for one good without a picture, "default" for none or several.
  static std::string IconKey(const std::vector<Goods>& goods);

  // Delivers goods: the counters in one batch through the score manager, and the preference
  // goods at once ("barkLevel" never lowered, "multiBones", "noAds", "breeds" added).
  static void GiveGoods(const std::vector<Goods>& itemPurchasedGoods);

  // The video timer of an item key: the time stored under "t_" + key, or nullopt when there is
  // none or it cannot be read as a date-time (logged as a warning) or lies more than a wait
  // ahead of now (a clock set back; logged): such a timer counts as long ago. Times are stored
  // in UTC as "2027-01-04T07:17:47Z", the same whatever the device language; a time saved by
  // older versions in the device language's date format is still read (in the current
  // culture, then in English and Spanish) and stored again in the new form.
  static std::optional<TimePoint> LastVideo(const std::string& key, TimePoint now);
  // A video time as it is stored ("2027-01-04T07:17:47Z", whole seconds).
  static std::string VideoTimeText(TimePoint t);
  // What is left of the wait after the last video of key; zero or less once it can be watched.
  static std::chrono::system_clock::duration VideoWaitLeft(const std::string& key, TimePoint now);
  // Starts the wait of key now.
  static void StoreVideoTime(const std::string& key, TimePoint now);
  // Whether a taken-once item has been taken (its key holds 1).
  static bool IsTaken(const MarketItem& item);

  std::vector<MarketItem> allMarketItems;

  // The pack items.
  const std::vector<MarketItem>& buyables() const { return buyables_; }

 private:
  void Build(const Tabs& tabs);

  std::vector<MarketItem> buyables_;
  Status notifyState_;
};

}  // namespace zg::_10_Modules::Market

#include "market/purchase_manager.h"

#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <string_view>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "common/pref_keys.h"
#include "data/score_manager.h"
#include "platform/base/charconv.h"
#include "platform/base/culture.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "shell/game_manager.h"
#include "translate/locale_text.h"

namespace zg::_10_Modules::Market {

using _02_Scripts::GameManager::GameManager;
using _02_Scripts::GameManager::ScoreManager;
using engine::Culture;
using engine::Log;
using engine::PlayerPrefs;
using Translate::LocaleText;

namespace {

// A code as it may appear in a log line: a long one is cut.
std::string Shown(std::string_view code) {
  constexpr std::size_t kShown = 40;
  if (code.size() <= kShown) return std::string(code);
  return fmt::format("{}... ({} characters)", code.substr(0, kShown), code.size());
}

// A whole number made of digits only, that fits an int.
std::optional<int> WholeNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A price: a decimal number (digits with at most one point), not above the largest int.
std::optional<double> Price(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int points = 0;
  for (char c : text) {
    if (c == '.') {
      ++points;
    } else if (c < '0' || c > '9') {
      return std::nullopt;
    }
  }
  if (points > 1 || text == ".") return std::nullopt;
  double value = 0.0;
  const auto [end, error] =
      engine::FromChars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (!std::isfinite(value) || value < 0.0 || value > static_cast<double>(INT_MAX)) {
    return std::nullopt;
  }
  return value;
}

// The whole number before the first `mark` of token.
std::optional<int> NumberBefore(std::string_view token, char mark) {
  const std::size_t at = token.find(mark);
  if (at == std::string_view::npos) return std::nullopt;
  return WholeNumber(token.substr(0, at));
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

std::string Formatted(const std::string& pattern, int value) {
  return Culture::Format(pattern, {value});
}

// Reads "YYYY-MM-DDThh:mm:ssZ" exactly (the form VideoTimeText writes).
std::optional<std::chrono::system_clock::time_point> ReadIsoTime(std::string_view text) {
  constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:ddZ";
  if (text.size() != kShape.size()) return std::nullopt;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  const auto field = [text](std::size_t at, std::size_t length) {
    int value = 0;
    for (std::size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  using namespace std::chrono;
  const year_month_day date{year{field(0, 4)}, month{static_cast<unsigned>(field(5, 2))},
                            day{static_cast<unsigned>(field(8, 2))}};
  const int hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
  if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return sys_days{date} + hours{hour} + minutes{minute} + seconds{second};
}

// The cultures an older version may have written a video time in, after the current one: the
// game's two languages.
constexpr std::string_view kOldTimeCultures[] = {"en-US", "es-ES"};

std::vector<std::string_view> SplitTokens(std::string_view code) {
  std::vector<std::string_view> tokens;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = code.find('_', start);
    if (at == std::string_view::npos) {
      tokens.push_back(code.substr(start));
      return tokens;
    }
    tokens.push_back(code.substr(start, at - start));
    start = at + 1;
  }
}

// The item's texts, set by a good of a one-token code.
void SetTexts(MarketItem& item, const std::string& good, int value) {
  const bool video = item.marketItemType == MarketItemType::VIDEOREVIEW;
  auto both = [&item](const char* nameKey, const char* nameDefault, const char* descKey,
                      const char* descDefault) {
    item.name = LocaleText::get(nameKey, nameDefault, true);
    item.description = LocaleText::get(descKey, descDefault, true);
    item.nameKey = nameKey;
    item.descriptionKey = descKey;
  };
  auto counted = [&](const char* nameKey, const char* nameDefault) {
    item.name = Formatted(LocaleText::get(nameKey, nameDefault, true), value);
    item.nameValue = value;
    item.nameKey = nameKey;
    if (video) {
      item.description = LocaleText::get("dailyVideo", "Show an Ad Video Daily", true);
      item.descriptionKey = "dailyVideo";
    } else {
      item.description.clear();
    }
  };
  if (good == "multi_bones") {
    both("name_2x_Bones", "Duplicate bones", "Desc_2x_Bones", "Duplicate bones found");
  } else if (good == "breed") {
    both("name_breed", "Get Breeds", "desc_bought_breed", "Get breeds");
  } else if (good == "bark") {
    both("name_bark", "Potenciar ladridos", "desc_bark", "Potencia los ladridos");
  } else if (good == "bones") {
    counted("name_bones", "{0} Bones");
  } else if (good == "noAds") {
    both("name_noAds", "No Ads", "desc_noAds", "No Ads Between games");
  } else if (good == "coins") {
    counted("name_coins", "{0} Coins");
  } else if (good == "velocity") {
    both("name_velocity", "Velocity", "desc_velocity", "Extra velocity to run");
  } else if (good == "magnet") {
    both("name_magnet", "Magnet", "desc_magnet", "Collect Bones automatically");
  } else if (good == "invincibility") {
    both("name_invincibility", "Invincibility", "desc_invincibility", "Invincibility");
  }
}

// The goods of one token, in the order of the checks; a number that does not parse ends the
// token's checks.
void ReadToken(MarketItem& item, std::string_view token, bool setTexts) {
  auto add = [&](const char* good, int value) {
    item.goods.push_back({good, value});
    if (setTexts) SetTexts(item, good, value);
  };
  // 1. The goods named with "b".
  const char* bGood = nullptr;
  char bMark = 'b';
  if (Contains(token, "xb")) {
    bGood = "multi_bones";
    bMark = 'x';
  } else if (Contains(token, "breed")) {
    bGood = "breed";
  } else if (Contains(token, "bark")) {
    bGood = "bark";
  } else if (Contains(token, "b")) {
    bGood = "bones";
  }
  if (bGood != nullptr) {
    const auto n = NumberBefore(token, bMark);
    if (!n) return;
    add(bGood, *n);
  }
  // 2. No ads, without a number.
  if (Contains(token, "ads")) add("noAds", 1);
  // 3. to 6.
  for (const auto& [mark, good] : {std::pair{'c', "coins"}, std::pair{'v', "velocity"},
                                   std::pair{'m', "magnet"}, std::pair{'i', "invincibility"}}) {
    if (token.find(mark) == std::string_view::npos) continue;
    const auto n = NumberBefore(token, mark);
    if (!n) return;
    add(good, *n);
  }
}

}  // namespace

PurchaseManager::Tabs PurchaseManager::DefaultTabs() {
  return {
      {"50c_1000b_10m_c", "150c_20000b_15m_c"},
      {"10000b_c", "23000b_c", "50000b_c", "120000b_c"},
      {"100c_c", "220c_c", "500c_c", "1500c_c", "3200c_c"},
      {"200b_vrw", "2c_vrw", "2m_vrw", "200b_vrw", "3c_vtw", "3c_vfb", "3c_vinst"},
      {"1m_vrw", "3m_1000soft", "5m_80hard"},
  };
}

PurchaseManager::PurchaseManager(Status status) : notifyState_(std::move(status)) {
  if (notifyState_) notifyState_("init");
  Tabs tabs = DefaultTabs();
  GameManager* game = GameManager::Instance();
  if (const auto* live = game != nullptr ? game->getLiveSettingsManager() : nullptr) {
    tabs = {live->tab_sales, live->tab_bones, live->tab_coins, live->tab_free, live->tab_powerUPS};
  }
  Build(tabs);
}

PurchaseManager::PurchaseManager(Status status, const Tabs& tabs)
    : notifyState_(std::move(status)) {
  if (notifyState_) notifyState_("init");
  Build(tabs);
}

void PurchaseManager::Build(const Tabs& tabs) {
  allMarketItems.clear();
  for (const auto& [list, page] :
       {std::pair{&tabs.sales, kPageSales}, std::pair{&tabs.bones, kPageBones},
        std::pair{&tabs.coins, kPageCoins}, std::pair{&tabs.free, kPageFree},
        std::pair{&tabs.powerUps, kPagePowerUps}}) {
    if (list->size() > kMaxItemsPerTab) {
      Log::Warningf("[PurchaseManager] The '{}' tab lists {} codes; only the first {} are used",
                    page, list->size(), kMaxItemsPerTab);
    }
    const std::size_t count = std::min(list->size(), kMaxItemsPerTab);
    for (std::size_t i = 0; i < count; ++i) {
      if (auto item = BuildItem((*list)[i], page)) allMarketItems.push_back(std::move(*item));
    }
  }
  buyables_.clear();
  for (const MarketItem& item : allMarketItems) {
    if (IsPack(item.marketItemType)) buyables_.push_back(item);
  }
  for (MarketItem& item : allMarketItems) {
    if (IsPack(item.marketItemType)) item.enable = true;
  }
  if (notifyState_) notifyState_("complete");
}

std::optional<MarketItem> PurchaseManager::BuildItem(std::string_view code, std::string_view page) {
  if (code.size() > kMaxCodeLength) {
    Log::Warningf("[PurchaseManager] Item code '{}' is longer than {} characters: no item",
                  Shown(code), kMaxCodeLength);
    return std::nullopt;
  }
  const std::vector<std::string_view> tokens = SplitTokens(code);
  const std::string_view suffix = tokens.back();
  MarketItem item;
  item.key = std::string(code);
  item.page = std::string(page);
  static const std::pair<std::string_view, MarketItemType> kExact[] = {
      {"c", MarketItemType::CONSUMIBLE},    {"nc", MarketItemType::NOCONSUMIBLE},
      {"sus", MarketItemType::SUSCRIPTION}, {"vrw", MarketItemType::VIDEOREVIEW},
      {"fb", MarketItemType::LOGINFB},      {"vfb", MarketItemType::VISITFB},
      {"vtw", MarketItemType::VISITTW},     {"vinst", MarketItemType::VISITINS},
  };
  bool known = false;
  for (const auto& [text, type] : kExact) {
    if (suffix == text) {
      item.marketItemType = type;
      known = true;
    }
  }
  if (!known) {
    const bool soft = Contains(suffix, "soft");
    if (!soft && !Contains(suffix, "hard")) {
      Log::Warningf("[PurchaseManager] Item code '{}' has the unknown suffix '{}': no item",
                    Shown(code), Shown(suffix));
      return std::nullopt;
    }
    item.marketItemType = soft ? MarketItemType::SOFT : MarketItemType::HARD;
    const auto price = Price(suffix.substr(0, suffix.find(soft ? 's' : 'h')));
    if (!price) {
      Log::Warningf("[PurchaseManager] Item code '{}' has a price that is not a number: no item",
                    Shown(code));
      return std::nullopt;
    }
    item.amount = *price;
  }
  if (IsPack(item.marketItemType)) {
    item.idStore = item.key;
    item.enable = false;  // switched on once the catalogue is complete
  }
  item.name = "Pack";
  item.description = "Product Pack";
  const bool oneToken = tokens.size() == 2;
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) ReadToken(item, tokens[i], oneToken);
  if (item.goods.empty()) {
    Log::Warningf("[PurchaseManager] Item code '{}' gives nothing: no item", Shown(code));
    return std::nullopt;
  }
  item.iconKey = IconKey(item.goods);
  return item;
}

std::string PurchaseManager::IconKey(const std::vector<Goods>& goods) {
  if (goods.size() != 1) return "default";
  const Goods& good = goods.front();
  if (good.name == "coins") {
    if (good.value <= 350) return "coin_S";
    return good.value <= 2000 ? "coin_M" : "coin_L";
  }
  if (good.name == "noAds") return "coin_S";
  if (good.name == "bones") {
    if (good.value <= 10001) return "bone_S";
    return good.value <= 65000 ? "bone_M" : "bone_L";
  }
  if (good.name == "magnet") return "magnet";
  if (good.name == "invincibility") return "invincibility";
  return "";
}

void PurchaseManager::GiveGoods(const std::vector<Goods>& itemPurchasedGoods) {
  ScoreManager* score = ScoreManager::Instance();
  if (score == nullptr) {
    Log::Error("[PurchaseManager] No score manager: the goods cannot be delivered");
  }
  auto batch = score != nullptr ? score->MultipleCollectables()
                                : _02_Scripts::GameManager::Model::ModifyBuilder{};
  for (const Goods& good : itemPurchasedGoods) {
    Log::Infof("Entrega {} de:{}", good.value, good.name);
    if (good.name == "bones") {
      batch.AddBones(good.value);
    } else if (good.name == "coins") {
      batch.AddCoins(good.value);
    } else if (good.name == "velocity") {
      batch.AddVelocity(good.value);
    } else if (good.name == "invincibility") {
      batch.AddInvincibility(good.value);
    } else if (good.name == "magnet") {
      batch.AddMagnet(good.value);
    } else if (good.name == "bark") {
      if (good.value > PlayerPrefs::GetInt(PrefKeys::BARK_LEVEL, 1)) {
        PlayerPrefs::SetInt(PrefKeys::BARK_LEVEL, good.value);
      }
    } else if (good.name == "multi_bones") {
      PlayerPrefs::SetInt(PrefKeys::MULTI_BONES, good.value);
    } else if (good.name == "noAds") {
      PlayerPrefs::SetInt(PrefKeys::NO_ADS, 1);
    } else if (good.name == "breed") {
      const long long sum =
          static_cast<long long>(PlayerPrefs::GetInt(PrefKeys::BREEDS, 1)) + good.value;
      PlayerPrefs::SetInt(PrefKeys::BREEDS, static_cast<int>(std::min<long long>(sum, INT_MAX)));
    }
  }
  batch.Execute([] {});
}

std::optional<PurchaseManager::TimePoint> PurchaseManager::LastVideo(const std::string& key,
                                                                     TimePoint now) {
  const std::string timeKey = PrefKeys::MarketItemTimeKey(key);
  if (!PlayerPrefs::HasKey(timeKey)) return std::nullopt;
  const std::string stored = PlayerPrefs::GetString(timeKey);
  auto last = ReadIsoTime(stored);
  if (!last) {
    last = Culture::ParseDateTime(stored);
    for (std::string_view culture : kOldTimeCultures) {
      if (!last) last = Culture::ParseDateTime(stored, culture);
    }
    if (last) {
      // Stored again in the new form, so that a later change of the device language cannot make
      // it unreadable.
      PlayerPrefs::SetString(timeKey, VideoTimeText(*last));
      Log::Infof("[PurchaseManager] The video time '{}' of '{}' is stored again as '{}'", stored,
                 timeKey, VideoTimeText(*last));
    }
  }
  if (!last) {
    Log::Warningf(
        "[PurchaseManager] The video time '{}' of '{}' cannot be read: it counts as long "
        "ago",
        Shown(stored), timeKey);
    return std::nullopt;
  }
  if (*last - now > kVideoWait) {
    Log::Warningf(
        "[PurchaseManager] The video time '{}' of '{}' lies ahead of now: it counts as "
        "long ago",
        stored, timeKey);
    return std::nullopt;
  }
  return last;
}

std::chrono::system_clock::duration PurchaseManager::VideoWaitLeft(const std::string& key,
                                                                   TimePoint now) {
  const auto last = LastVideo(key, now);
  if (!last) return -kVideoWait;
  return kVideoWait - (now - *last);
}

std::string PurchaseManager::VideoTimeText(TimePoint t) {
  using namespace std::chrono;
  const auto secs = floor<seconds>(t);
  const auto days = floor<std::chrono::days>(secs);
  const year_month_day date{days};
  const hh_mm_ss time{secs - days};
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                     time.hours().count(), time.minutes().count(), time.seconds().count());
}

void PurchaseManager::StoreVideoTime(const std::string& key, TimePoint now) {
  PlayerPrefs::SetString(PrefKeys::MarketItemTimeKey(key), VideoTimeText(now));
}

bool PurchaseManager::IsTaken(const MarketItem& item) {
  return IsTakenOnce(item.marketItemType) && PlayerPrefs::GetInt(item.key, 0) == 1;
}

}  // namespace zg::_10_Modules::Market

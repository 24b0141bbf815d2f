// The market's item codes: what each code builds (kind, price, goods in order, texts, picture),
// the codes that build nothing, random codes that must never crash or give a negative amount,
// the delivery of the preference goods and the video timer's bad stored times.
#include "market/purchase_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "../data/data_fixture.h"
#include "common/pref_keys.h"
#include "platform/base/culture.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "translate/locale_text.h"

namespace zg::testing {
namespace {

using _10_Modules::Market::Goods;
using _10_Modules::Market::MarketItem;
using _10_Modules::Market::MarketItemType;
using _10_Modules::Market::PurchaseManager;
using engine::PlayerPrefs;
using std::chrono::hours;

struct Built {
  const char* code;
  MarketItemType type;
  double amount;
  std::vector<Goods> goods;
  const char* iconKey;
  const char* nameKey;
  const char* descriptionKey;
  int nameValue;
};

class PurchaseManagerTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    _10_Modules::Translate::LocaleText::setLang("en");
  }
};

TEST_F(PurchaseManagerTest, CodesBuildTheirKindPriceGoodsTextsAndPicture) {
  using T = MarketItemType;
  const Built cases[] = {
      {"50c_1000b_10m_c",
       T::CONSUMIBLE,
       0,
       {{"coins", 50}, {"bones", 1000}, {"magnet", 10}},
       "default",
       "",
       "",
       0},
      {"10000b_c", T::CONSUMIBLE, 0, {{"bones", 10000}}, "bone_S", "name_bones", "", 10000},
      {"10001b_c", T::CONSUMIBLE, 0, {{"bones", 10001}}, "bone_S", "name_bones", "", 10001},
      {"23000b_c", T::CONSUMIBLE, 0, {{"bones", 23000}}, "bone_M", "name_bones", "", 23000},
      {"120000b_c", T::CONSUMIBLE, 0, {{"bones", 120000}}, "bone_L", "name_bones", "", 120000},
      {"220c_c", T::CONSUMIBLE, 0, {{"coins", 220}}, "coin_S", "name_coins", "", 220},
      {"351c_nc", T::NOCONSUMIBLE, 0, {{"coins", 351}}, "coin_M", "name_coins", "", 351},
      {"500c_c", T::CONSUMIBLE, 0, {{"coins", 500}}, "coin_M", "name_coins", "", 500},
      {"3200c_sus", T::SUSCRIPTION, 0, {{"coins", 3200}}, "coin_L", "name_coins", "", 3200},
      {"100c_c", T::CONSUMIBLE, 0, {{"coins", 100}}, "coin_S", "name_coins", "", 100},
      {"2c_vrw", T::VIDEOREVIEW, 0, {{"coins", 2}}, "coin_S", "name_coins", "dailyVideo", 2},
      {"200b_vrw", T::VIDEOREVIEW, 0, {{"bones", 200}}, "bone_S", "name_bones", "dailyVideo", 200},
      {"3c_vfb", T::VISITFB, 0, {{"coins", 3}}, "coin_S", "name_coins", "", 3},
      {"3c_vtw", T::VISITTW, 0, {{"coins", 3}}, "coin_S", "name_coins", "", 3},
      {"3c_vinst", T::VISITINS, 0, {{"coins", 3}}, "coin_S", "name_coins", "", 3},
      {"5b_fb", T::LOGINFB, 0, {{"bones", 5}}, "bone_S", "name_bones", "", 5},
      {"3m_1000soft", T::SOFT, 1000, {{"magnet", 3}}, "magnet", "name_magnet", "desc_magnet", 0},
      {"5m_80hard", T::HARD, 80, {{"magnet", 5}}, "magnet", "name_magnet", "desc_magnet", 0},
      {"2i_12.5soft",
       T::SOFT,
       12.5,
       {{"invincibility", 2}},
       "invincibility",
       "name_invincibility",
       "desc_invincibility",
       0},
      {"4v_c", T::CONSUMIBLE, 0, {{"velocity", 4}}, "", "name_velocity", "desc_velocity", 0},
      {"2xb_c", T::CONSUMIBLE, 0, {{"multi_bones", 2}}, "", "name_2x_Bones", "Desc_2x_Bones", 0},
      {"1breed_c", T::CONSUMIBLE, 0, {{"breed", 1}}, "", "name_breed", "desc_bought_breed", 0},
      {"3bark_c", T::CONSUMIBLE, 0, {{"bark", 3}}, "", "name_bark", "desc_bark", 0},
      {"noads_nc", T::NOCONSUMIBLE, 0, {{"noAds", 1}}, "coin_S", "name_noAds", "desc_noAds", 0},
      // A token whose number does not parse stops its own checks; the other tokens count.
      {"xc_50c_c", T::CONSUMIBLE, 0, {{"coins", 50}}, "coin_S", "", "", 0},
      {"-5b_7m_c", T::CONSUMIBLE, 0, {{"magnet", 7}}, "magnet", "", "", 0},
      {"99999999999b_2m_c", T::CONSUMIBLE, 0, {{"magnet", 2}}, "magnet", "", "", 0},
      // A later check of a token whose number does not parse ends that token: "5b7m" gives
      // bones, and "5b7" is no number of magnets.
      {"5b7m_c", T::CONSUMIBLE, 0, {{"bones", 5}}, "bone_S", "name_bones", "", 5},
  };
  for (const Built& c : cases) {
    SCOPED_TRACE(c.code);
    const std::optional<MarketItem> item = PurchaseManager::BuildItem(c.code, "sales");
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->marketItemType, c.type);
    EXPECT_DOUBLE_EQ(item->amount, c.amount);
    EXPECT_EQ(item->goods, c.goods);
    EXPECT_EQ(item->iconKey, c.iconKey);
    EXPECT_EQ(item->nameKey, c.nameKey);
    EXPECT_EQ(item->descriptionKey, c.descriptionKey);
    EXPECT_EQ(item->nameValue, c.nameValue);
    EXPECT_EQ(item->key, c.code);
    EXPECT_EQ(item->page, "sales");
    EXPECT_EQ(item->idStore, _10_Modules::Market::IsPack(c.type) ? c.code : "");
  }
  // The texts of the worked examples.
  const auto pack = PurchaseManager::BuildItem("50c_1000b_10m_c", "sales");
  EXPECT_EQ(pack->name, "Pack");
  EXPECT_EQ(pack->description, "Product Pack");
  const auto video = PurchaseManager::BuildItem("2c_vrw", "free");
  EXPECT_EQ(video->name, "2 GEMS");
  EXPECT_EQ(video->description, "WATCH A VIDEO EVERY DAY");
  EXPECT_EQ(PurchaseManager::BuildItem("100c_c", "coins")->description, "");
}

TEST_F(PurchaseManagerTest, CodesThatBuildNothing) {
  const std::string huge(1 << 20, '7');
  for (const std::string& code :
       {std::string("1000b_C"), std::string("1000b_x"), std::string("1000b"), std::string(""),
        std::string("1000b_"), std::string("3m_soft"), std::string("3m_1e3soft"),
        std::string("3m_1.2.3soft"), std::string("3m_-5hard"), std::string("3m_99999999999hard"),
        std::string("abc_c"), std::string("_c"), std::string("c"), huge + "b_c"}) {
    SCOPED_TRACE(code.substr(0, 40));
    EXPECT_FALSE(PurchaseManager::BuildItem(code, "bones").has_value());
  }
}

TEST_F(PurchaseManagerTest, TheCatalogueFollowsTheTabsAndReportsItsState) {
  std::vector<std::string> states;
  PurchaseManager::Tabs tabs = PurchaseManager::DefaultTabs();
  tabs.bones = {"10000b_c", "1000b_C", "23000b_c"};
  tabs.coins = std::vector<std::string>(5000, "100c_c");  // a remote list far too long
  PurchaseManager manager([&states](const std::string& s) { states.push_back(s); }, tabs);
  EXPECT_EQ(states, (std::vector<std::string>{"init", "complete"}));
  std::vector<std::string> pages;
  for (const MarketItem& item : manager.allMarketItems) {
    EXPECT_TRUE(item.enable) << item.key;
    pages.push_back(item.page);
  }
  const std::size_t coins = PurchaseManager::kMaxItemsPerTab;
  EXPECT_EQ(manager.allMarketItems.size(), 2 + 2 + coins + 7 + 3);
  EXPECT_EQ(pages.front(), "sales");
  EXPECT_EQ(pages[2], "bones");
  EXPECT_EQ(manager.allMarketItems[3].key, "23000b_c");
  EXPECT_EQ(pages.back(), "powerUps");
  EXPECT_EQ(manager.buyables().size(), 2 + 2 + coins);
  // Both "200b_vrw" cards of the free tab share their key, and so one video timer.
  int shared = 0;
  for (const MarketItem& item : manager.allMarketItems) shared += item.key == "200b_vrw";
  EXPECT_EQ(shared, 2);
}

// Random codes from the pieces codes are made of: nothing crashes, an item always has goods,
// and no amount or price is negative.
TEST_F(PurchaseManagerTest, RandomCodesNeverCrashOrGiveNegativeGoods) {
  const std::vector<std::string> pieces = {"0",    "7",           "12",
                                           "1000", "99999999999", "b",
                                           "c",    "m",           "v",
                                           "i",    "x",           "xb",
                                           "ads",  "soft",        "hard",
                                           "vrw",  "fb",          "vfb",
                                           "vtw",  "vinst",       "nc",
                                           "sus",  "breed",       "bark",
                                           "C",    ".",           "-",
                                           " ",    "_",           "_",
                                           "_",    "é",           std::string(1, '\0'),
                                           "s",    "h",           "1.5",
                                           "e3",   "%",           "\n",
                                           "__"};
  std::mt19937 random(20260101);
  std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 10);
  int built = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string code;
    for (int n = length(random); n > 0; --n) code += pieces[piece(random)];
    const auto item = PurchaseManager::BuildItem(code, "free");
    if (!item) continue;
    ++built;
    ASSERT_FALSE(item->goods.empty()) << code;
    ASSERT_GE(item->amount, 0.0) << code;
    for (const Goods& good : item->goods) ASSERT_GE(good.value, 0) << code;
  }
  EXPECT_GT(built, 10);  // the pieces reach the paths that build items
}

TEST_F(PurchaseManagerTest, PreferenceGoodsNeverLowerTheBarkLevelAndAddBreeds) {
  PlayerPrefs::SetInt(PrefKeys::BARK_LEVEL, 3);
  PurchaseManager::GiveGoods(
      {{"bark", 2}, {"multi_bones", 2}, {"noAds", 1}, {"breed", 2}, {"breed", 1}, {"unknown", 9}});
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::BARK_LEVEL, 1), 3);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::MULTI_BONES, 0), 2);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::NO_ADS, 0), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::BREEDS, 1), 4);
  PurchaseManager::GiveGoods({{"bark", 5}});
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::BARK_LEVEL, 1), 5);
}

TEST_F(PurchaseManagerTest, TheVideoTimerWaitsADayAndCountsBadTimesAsLongAgo) {
  const auto now = start;
  EXPECT_LT(PurchaseManager::VideoWaitLeft("2c_vrw", now).count(), 0);  // never watched
  PurchaseManager::StoreVideoTime("2c_vrw", now);
  EXPECT_EQ(PurchaseManager::VideoWaitLeft("2c_vrw", now + hours(1)), hours(23));
  EXPECT_GT(PurchaseManager::VideoWaitLeft("2c_vrw", now + hours(24)).count(), -1);
  EXPECT_LT(PurchaseManager::VideoWaitLeft("2c_vrw", now + hours(25)).count(), 0);
  for (const char* stored : {"yesterday", "", "13/45/2026 99:00:00", "2026-02-30T10:00:00Z"}) {
    engine::LogCapture log;
    PlayerPrefs::SetString(PrefKeys::MarketItemTimeKey("2m_vrw"), stored);
    EXPECT_FALSE(PurchaseManager::LastVideo("2m_vrw", now).has_value()) << stored;
    EXPECT_LT(PurchaseManager::VideoWaitLeft("2m_vrw", now).count(), 0) << stored;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "t_2m_vrw' cannot be read")) << stored;
  }
  // A time far ahead (a clock set back) does not lock the item for days.
  PurchaseManager::StoreVideoTime("2m_vrw", now + hours(24 * 30));
  EXPECT_FALSE(PurchaseManager::LastVideo("2m_vrw", now).has_value());
}

// A video time does not depend on the device language: one saved by an older version in the
// language's date format still waits out its day after the language changed (and is stored again
// in the new form), and a new one is written in one form for every language.
TEST_F(PurchaseManagerTest, VideoTimesWaitTheirDayWhateverTheDeviceLanguage) {
  const auto watched = start - hours(2);
  const std::string key = PrefKeys::MarketItemTimeKey("2c_vrw");
  for (const auto& [written, read] :
       {std::pair{"es-ES", "en-US"}, std::pair{"en-US", "es-ES"}, std::pair{"es-ES", "es-ES"}}) {
    engine::Culture::SetCulture(written);
    PlayerPrefs::SetString(key, engine::Culture::FormatDateTime(watched));
    engine::Culture::SetCulture(read);
    EXPECT_EQ(PurchaseManager::LastVideo("2c_vrw", start), watched)
        << written << " read in " << read;
    EXPECT_EQ(PlayerPrefs::GetString(key), "2026-03-10T10:00:00Z") << written;
    EXPECT_EQ(PurchaseManager::VideoWaitLeft("2c_vrw", start), hours(22)) << written;
  }
  engine::Culture::SetCulture("es-ES");
  PurchaseManager::StoreVideoTime("2c_vrw", start);
  engine::Culture::SetCulture("en-US");
  EXPECT_EQ(PurchaseManager::VideoWaitLeft("2c_vrw", start + hours(1)), hours(23));
}

}  // namespace
}  // namespace zg::testing

// The market screen's rules that need no screen: which tab is in view at a row offset and where
// a tab's first card lies, the video countdown's text, and the detail panel's list of goods.
#include "market/market_screen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "translate/locale_text.h"

namespace zg::testing {
namespace {

using _10_Modules::Market::CardItem;
using _10_Modules::Market::MarketDetailController;
using _10_Modules::Market::PurchaseManager;
using _10_Modules::Market::StoreActions;

TEST(MarketRow, TabsInViewAndTheirOffsets) {
  // 2 sales, 4 bones, 5 coins and 7 free cards of width 300 with a gap of 15.
  const float w = 300.0f + StoreActions::kCardGap;
  EXPECT_FLOAT_EQ(StoreActions::PageOffset("Coins", w, 2, 4, 5, 7), 315.0f * 6);
  EXPECT_FLOAT_EQ(StoreActions::PageOffset("Sales", w, 2, 4, 5, 7), 0.0f);
  EXPECT_FLOAT_EQ(StoreActions::PageOffset("PowerUps", w, 2, 4, 5, 7), 315.0f * 18);
  EXPECT_FLOAT_EQ(StoreActions::PageOffset("Nowhere", w, 2, 4, 5, 7), 0.0f);
  const std::pair<float, const char*> views[] = {
      {0.0f, "Sales"},    {-700.0f, "Bones"},         {-1000.0f, "Bones"},    {-1890.0f, "Coins"},
      {-3465.0f, "Free"}, {-315.0f * 18, "PowerUps"}, {-99999.0f, "PowerUps"}};
  for (const auto& [x, page] : views) {
    EXPECT_EQ(StoreActions::PageAt(x, w, 2, 4, 5, 7), page) << x;
  }
  // An empty tab is passed over: with no bones cards, the coins follow the sales.
  EXPECT_EQ(StoreActions::PageAt(-700.0f, w, 2, 0, 5, 7), "Coins");
}

TEST(MarketCard, TheCountdownShowsWholeSecondsLeft) {
  using std::chrono::hours;
  using std::chrono::milliseconds;
  using std::chrono::seconds;
  EXPECT_EQ(CardItem::FormatWait(hours(24)), "24:00:00");
  EXPECT_EQ(CardItem::FormatWait(hours(23) + seconds(59 * 60 + 59) + milliseconds(1)), "24:00:00");
  EXPECT_EQ(CardItem::FormatWait(seconds(61)), "00:01:01");
  EXPECT_EQ(CardItem::FormatWait(seconds(-5)), "00:00:00");
}

TEST(MarketDetail, APackListsEachGoodOnItsLine) {
  _10_Modules::Translate::LocaleText::setLang("en");
  const auto pack = PurchaseManager::BuildItem("50c_1000b_10m_c", "sales");
  ASSERT_TRUE(pack);
  EXPECT_EQ(MarketDetailController::DescribeGoods(*pack),
            "In this pack you will get:\n50 Gems\n1000 Bones\n10 Magnet\n");
  const auto gems = PurchaseManager::BuildItem("500c_c", "coins");
  EXPECT_EQ(MarketDetailController::DescribeGoods(*gems),
            "Get a pack of gems to buy power-ups and continue the adventure\nIn this pack you "
            "will get:\n500 Gems\n");
}

}  // namespace
}  // namespace zg::testing

// The daily prize: the visit streak kept in the preferences (by the device's calendar day), the
// row of day cards with its looks and scroll, taking a prize through the game manager's prize
// pop-up, and a stored date that cannot be read.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "data/score_manager.h"
#include "platform/animation/animator.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/interface/rect_transform.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_widgets.h"
#include "rewards/daily_prize.h"
#include "rewards/prize_access_storage.h"
#include "rewards/prize_controller.h"
#include "rewards_fixture.h"
#include "shell/ui_manager.h"

namespace zg::testing {
namespace {

using _10_Modules::Prizes::DailyPrizeCardType;
using _10_Modules::Prizes::DailyPrizeController;
using _10_Modules::Prizes::PrizeAccessStorage;
using _10_Modules::Prizes::PrizeController;
using _10_Modules::Prizes::RowLeftOffset;
using engine::PlayerPrefs;
using std::chrono::days;
using std::chrono::hours;
using std::chrono::sys_days;
using std::chrono::year;

constexpr sys_days kToday = sys_days{year{2027} / 1 / 5};

// What one card shows: its look, and whether its take button, taken mark or locked note is on.
struct CardView {
  DailyPrizeCardType look;
  bool takeShown;
  bool takenShown;
  bool lockedShown;
  bool operator==(const CardView&) const = default;
};

void PrintTo(const CardView& v, std::ostream* os) {
  *os << "{look " << static_cast<int>(v.look) << (v.takeShown ? " take" : "")
      << (v.takenShown ? " taken" : "") << (v.lockedShown ? " locked" : "") << "}";
}

class DailyPrizeTest : public RewardsTest {
 protected:
  // A stored streak: the last counted visit `daysAgo` days before today.
  static void Stored(int streak, int daysAgo) {
    PlayerPrefs::SetInt("days_access", streak);
    PlayerPrefs::SetString("last_access", PrizeAccessStorage::FormatDate(std::chrono::local_days{
                                              (kToday - days{daysAgo}).time_since_epoch()}));
  }

  // The home's panel, created in the active scene.
  DailyPrizeController& MakePanel() {
    engine::GameObject* root = engine::Instantiate(engine::TemplateRef{"DailyPrize"});
    EXPECT_NE(root, nullptr);
    panelRoot = root;
    Step(2);
    return *root->GetComponent<DailyPrizeController>();
  }

  // Card index i's looks: which one is on, and what it offers.
  CardView View(DailyPrizeController& panel, int i) {
    auto* selector = panel.cards.at(i).cardSelector.get();
    EXPECT_NE(selector, nullptr);
    auto* card = selector->selected();
    EXPECT_NE(card, nullptr);
    EXPECT_TRUE(selector->selectedLook()->activeSelf());
    int on = 0;
    for (auto* look : {selector->cardPrizeOld.get(), selector->cardPrizeNew.get(),
                       selector->cardPrizeUnAvailable.get()}) {
      on += look->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(on, 1) << "card " << i << " shows one look";
    return {card->type, card->takePrizeButton->activeSelf(), card->takenButton->activeSelf(),
            card->unAvailable->activeSelf()};
  }

  static constexpr CardView kNewTake{DailyPrizeCardType::NEW, true, false, false};
  static constexpr CardView kNewTaken{DailyPrizeCardType::NEW, false, true, false};
  static constexpr CardView kOldTake{DailyPrizeCardType::OLD, true, false, false};
  static constexpr CardView kOldTaken{DailyPrizeCardType::OLD, false, true, false};
  static constexpr CardView kOldLost{DailyPrizeCardType::OLD, false, false, true};
  static constexpr CardView kLocked{DailyPrizeCardType::UNAVAILABLE, false, false, true};

  engine::GameObject* panelRoot = nullptr;
};

TEST_F(DailyPrizeTest, TheStreakCountsCalendarDays) {
  const struct {
    const char* name;
    std::optional<std::string> lastAccess;  // nullopt: absent
    int streak;
    int expected;
    bool counted;
    bool warns = false;  // a warning naming "last_access"
  } cases[] = {
      {"first visit", std::nullopt, 0, 1, true},
      {"the day after", "2027-01-04T00:00:00", 3, 4, true},
      {"the same day again", "2027-01-05T00:00:00", 3, 3, false},
      {"a gap of two days", "2027-01-03T00:00:00", 5, 1, true},
      {"a date after today (the clock went back)", "2027-01-09T00:00:00", 4, 1, true},
      {"yesterday in the culture's own format", "1/4/2027 8:30:00 PM", 2, 3, true},
      {"not a date: a first visit", "not a date", 6, 1, true, true},
      {"an impossible date: a first visit", "2027-02-30T00:00:00", 6, 1, true, true},
      {"empty: a first visit", "", 6, 1, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteAll();
    if (c.lastAccess) {
      PlayerPrefs::SetString("last_access", *c.lastAccess);
      PlayerPrefs::SetInt("days_access", c.streak);
    }
    engine::LogCapture log;
    const PrizeAccessStorage::Visit visit = PrizeAccessStorage::CountVisit();
    EXPECT_EQ(visit.streak, c.expected);
    EXPECT_EQ(visit.counted, c.counted);
    EXPECT_EQ(PlayerPrefs::GetInt("days_access"), c.counted ? c.expected : c.streak);
    EXPECT_EQ(PlayerPrefs::GetString("last_access"),
              c.counted ? "2027-01-05T00:00:00" : c.lastAccess.value_or(""));
    EXPECT_EQ(PlayerPrefs::GetString("prize_day_" + std::to_string(c.expected), "UNAVAILABLE"),
              c.counted ? "AVAILABLE" : "UNAVAILABLE");
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "'last_access'"), c.warns);
  }
}

TEST_F(DailyPrizeTest, TheDayIsTheDevicesLocalDate) {
  // 23:30 in UTC is already the next day in Madrid: the visit after one on the 5th counts.
  engine::Culture::SetTimeZone("Europe/Madrid");
  SetClock(kToday + hours{23} + std::chrono::minutes{30});
  Stored(1, 0);  // "2027-01-05T00:00:00"
  EXPECT_EQ(PrizeAccessStorage::GetAccessScore(), 2);
  EXPECT_EQ(PlayerPrefs::GetString("last_access"), "2027-01-06T00:00:00");
  // And again later that local day: nothing changes.
  SetClock(kToday + days{1} + hours{20});
  EXPECT_EQ(PrizeAccessStorage::CountVisit().counted, false);
}

TEST(DailyPrizeRow, TheRowScrollsSoThatTodaysCardIsInView) {
  const std::map<int, float> hundreds{{0, 100}, {1, 100}, {2, 100}, {3, 100}, {4, 100}};
  EXPECT_EQ(RowLeftOffset(hundreds, 3), -150.0f);
  EXPECT_EQ(RowLeftOffset(hundreds, 2), std::nullopt);
  EXPECT_EQ(RowLeftOffset(hundreds, 0), std::nullopt);
  EXPECT_EQ(RowLeftOffset({{0, 100}, {1, 120}, {2, 80}, {3, 90}}, 4), -(300.0f - 45.0f));
}

TEST_F(DailyPrizeTest, AFirstVisitOpensThePanelWithDayOneToTake) {
  DailyPrizeController& panel = MakePanel();
  EXPECT_TRUE(panel.isOpen());
  EXPECT_TRUE(panel.panel->activeSelf());
  EXPECT_EQ(panel.currentPrize, 1);
  EXPECT_EQ(View(panel, 0), kNewTake);
  for (int i = 1; i < 7; ++i) {
    EXPECT_EQ(View(panel, i), kLocked) << "card " << i;
    EXPECT_EQ(PlayerPrefs::GetString("prize_day_" + std::to_string(i + 1)), "UNAVAILABLE");
  }
  // Only a new card whose prize can be taken breathes.
  EXPECT_TRUE(panel.cards[0].cardSelector->selected()->animator->enabled());
  // Texts: the day and the prize from the pop-up's table (absent here: no game manager).
  EXPECT_EQ(panel.cards[2].cardSelector->selected()->title->text, "DAY 3");
}

TEST_F(DailyPrizeTest, OldCardsKeepAPrizeNotTakenAndTheRowScrollsToToday) {
  Stored(3, 1);  // today is day 4
  PlayerPrefs::SetString("prize_day_1", "TAKEN");
  PlayerPrefs::SetString("prize_day_2", "AVAILABLE");  // missed on its day
  PlayerPrefs::SetString("prize_day_3", "TAKEN");
  DailyPrizeController& panel = MakePanel();
  EXPECT_EQ(View(panel, 0), kOldTaken);
  EXPECT_EQ(View(panel, 1), kOldTake);
  EXPECT_EQ(View(panel, 2), kOldTaken);
  EXPECT_EQ(View(panel, 3), kNewTake);
  EXPECT_EQ(View(panel, 4), kLocked);
  EXPECT_EQ(panel.currentIndex, 3);
  // Cards 150 wide: -(300 - 75).
  const engine::RectTransform& row = *panel.container;
  EXPECT_FLOAT_EQ(row.anchoredPosition.x - row.sizeDelta.x * row.pivot.x, -225.0f);
}

TEST_F(DailyPrizeTest, AStreakLongerThanTheRowShowsEveryCardOld) {
  Stored(9, 1);  // day 10, seven cards
  PlayerPrefs::SetString("prize_day_7", "AVAILABLE");
  DailyPrizeController& panel = MakePanel();
  for (int i = 0; i < 6; ++i) EXPECT_EQ(View(panel, i), kOldLost) << "card " << i;
  EXPECT_EQ(View(panel, 6), kOldTake);
  EXPECT_EQ(panel.currentIndex, 0);  // no card of today: it keeps its value, the row stays
  const engine::RectTransform& row = *panel.container;
  EXPECT_FLOAT_EQ(row.anchoredPosition.x - row.sizeDelta.x * row.pivot.x, 0.0f);
}

TEST_F(DailyPrizeTest, ALaterVisitTheSameDayOpensOnlyFromTheButton) {
  Stored(2, 0);
  PlayerPrefs::SetString("prize_day_2", "AVAILABLE");
  DailyPrizeController& panel = MakePanel();
  EXPECT_FALSE(panel.isOpen());
  EXPECT_FALSE(panel.panel->activeSelf());
  panel.openButton->Press();
  Step(20);
  EXPECT_TRUE(panel.isOpen());
  EXPECT_EQ(View(panel, 1), kNewTake);  // not counted again: still day 2
  panel.closeButton->Press();
  Step(20);  // the fade-out ends: the panel goes off and no longer catches taps
  EXPECT_FALSE(panel.panel->activeSelf());
}

TEST_F(DailyPrizeTest, TakingTodaysPrizeGivesItOnceThroughThePopUp) {
  StartGame();
  auto* score = _02_Scripts::GameManager::ScoreManager::Instance();
  ASSERT_NE(score, nullptr);
  int coins = -1;
  score->GetScore([&](const auto& data) { coins = data.coins; });
  DailyPrizeController& panel = MakePanel();
  auto* card = panel.cards[0].cardSelector->selected();
  EXPECT_EQ(card->subtitle->text, "20 gems");  // the start scene's prize table
  card->takePrize->Press();
  card->takePrize->Press();  // a second tap before the look changes gives nothing more
  engine::WorkerThreads::JoinAll();
  Step(2);
  EXPECT_EQ(PlayerPrefs::GetString("prize_day_1"), "TAKEN");
  EXPECT_EQ(View(panel, 0), kNewTaken);
  EXPECT_FALSE(card->animator->enabled());
  int after = -1;
  score->GetScore([&](const auto& data) { after = data.coins; });
  EXPECT_EQ(after, coins + 20);
  // The pop-up shows the prize until its button fades it out.
  auto* popUp = dynamic_cast<PrizeController*>(GameManager::Instance()->getPrizeController());
  ASSERT_NE(popUp, nullptr);
  EXPECT_TRUE(popUp->_panel->activeSelf());
  EXPECT_EQ(popUp->_label->text, "20 gems");
  EXPECT_EQ(popUp->_iconPrize->sprite, "Gem");
  popUp->_button->Press();
  Step(20);
  EXPECT_FALSE(popUp->_panel->activeSelf());
}

TEST_F(DailyPrizeTest, TheBackKeyFadesThePopUpThenClosesThePanel) {
  StartGame();
  DailyPrizeController& panel = MakePanel();
  ASSERT_TRUE(panel.isOpen());
  panel.cards[0].cardSelector->selected()->takePrize->Press();
  engine::WorkerThreads::JoinAll();
  Step(2);
  auto* popUp = dynamic_cast<PrizeController*>(GameManager::Instance()->getPrizeController());
  ASSERT_NE(popUp, nullptr);
  ASSERT_TRUE(popUp->isShown());
  engine::GameObject* confirm = _02_Scripts::GameManager::UIManager::Instance()->confirmDialog();
  auto back = [this] {
    engine->input().SetKey(engine::KeyCode::Escape, true);
    Step();
    engine->input().SetKey(engine::KeyCode::Escape, false);
    Step(20);
  };
  back();
  EXPECT_FALSE(popUp->isShown());
  EXPECT_FALSE(popUp->_panel->activeSelf());
  EXPECT_TRUE(panel.isOpen()) << "one thing at a time";
  back();
  EXPECT_FALSE(panel.isOpen());
  EXPECT_FALSE(panel.panel->activeSelf());
  EXPECT_FALSE(confirm->activeSelf()) << "closing the panel does not ask to close the game";
  back();
  EXPECT_TRUE(confirm->activeSelf()) << "with nothing open the game asks, as before";
}

TEST_F(DailyPrizeTest, PrizesOfEachKindAreGrantedAndAnUnknownIdIsIgnored) {
  StartGame();
  auto* popUp = dynamic_cast<PrizeController*>(GameManager::Instance()->getPrizeController());
  ASSERT_NE(popUp, nullptr);
  auto* score = _02_Scripts::GameManager::ScoreManager::Instance();
  const auto read = [&] {
    _02_Scripts::GameManager::Model::entities::CollectablesData out;
    engine::WorkerThreads::JoinAll();
    score->GetScore([&](const auto& data) { out = data; });
    return out;
  };
  const auto before = read();
  std::vector<std::string> reports;
  popUp->GiveAPrize(2, [&](const std::string& r) { reports.push_back(r); });  // 1 energy
  popUp->GiveAPrize(4, [&](const std::string& r) { reports.push_back(r); });  // 1 invincibility
  engine::LogCapture log;
  popUp->GiveAPrize(99, [&](const std::string& r) { reports.push_back(r); });
  const auto after = read();
  EXPECT_EQ(after.paw, before.paw + 1);
  EXPECT_EQ(after.invincibility, before.invincibility + 1);
  EXPECT_EQ(reports, (std::vector<std::string>{"gave", "gave"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no prize 99"));
  popUp->FadeOut();
  EXPECT_EQ(reports.back(), "fadeout");
}

TEST_F(DailyPrizeTest, TheOpenPanelFollowsALanguageChange) {
  StartGame();
  DailyPrizeController& panel = MakePanel();
  SwitchLanguage("es");
  EXPECT_EQ(panel.title->text, "PREMIO DIARIO");
  EXPECT_EQ(panel.cards[0].cardSelector->selected()->title->text, "DÍA 1");
  EXPECT_EQ(panel.cards[0].cardSelector->selected()->subtitle->text, "20 gemas");
}

}  // namespace
}  // namespace zg::testing

// The score manager: energy refill over time, the charge of an unsettled level at start, the
// mirrors and the observers told of every change.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/score_manager.h"
#include "data_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"

namespace zg::testing {
namespace {

using _02_Scripts::GameManager::ScoreManager;
using CollectablesData = ScoreManager::CollectablesData;
using engine::Culture;
using engine::PlayerPrefs;
using std::chrono::minutes;
using std::chrono::seconds;

class ScoreManagerTest : public DataTest {
 protected:
  void TearDown() override {
    engine_.reset();
    DataTest::TearDown();
  }

  // Starts a score manager over stored energy paw, with the last refill at lastFill (none:
  // the key is absent).
  ScoreManager& Begin(int paw, std::optional<Clock::time_point> lastFill) {
    Write("v6_collectables.json", R"({"coins":10,"paw":)" + std::to_string(paw) + "}");
    if (lastFill) PlayerPrefs::SetString("LastFill", Culture::FormatDateTime(*lastFill));
    engine_ = std::make_unique<engine::Engine>();
    score_ = engine::GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
    Frame();
    return *score_;
  }
  void Frame() { engine_->Frame(1.0f / 30.0f); }
  void At(Clock::duration sinceStart) {
    engine::Clock::SetForTests(start + sinceStart);
    Frame();
  }
  int StoredPaw() {
    CollectablesData stored;
    EXPECT_TRUE(engine::JsonRecord::FromJson(Read("v6_collectables.json"), stored));
    return stored.paw;
  }
  std::string LastFill() const { return PlayerPrefs::GetString("LastFill"); }
  static std::string Text(Clock::time_point t) { return Culture::FormatDateTime(t); }

  ScoreManager* score_ = nullptr;

 private:
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(ScoreManagerTest, EnergyRefillsOneUnitPerFiveMinutesUpToTheMaximum) {
  struct Step {
    Clock::duration at;  // since the start
    int energy;
    std::optional<Clock::duration> lastFill;  // since the start; none: as before
  };
  struct Case {
    const char* name;
    int paw;
    Clock::duration lastFill;  // relative to the start
    int maxEnergy;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"3 and 12 minutes give 2 and restart the timer", 3, {}, 5, {{minutes{12}, 5, minutes{12}}}},
      {"4 and 61 minutes are capped at the maximum", 4, {}, 5, {{minutes{61}, 5, minutes{61}}}},
      {"exactly five minutes do nothing; a moment later one unit",
       3,
       {},
       5,
       {{minutes{5}, 3, std::nullopt}, {minutes{5} + seconds{1}, 4, minutes{5} + seconds{1}}}},
      {"the rest beyond the units granted is dropped",
       3,
       {},
       5,
       {{minutes{9}, 4, minutes{9}},
        {minutes{13}, 4, std::nullopt},
        {minutes{15}, 5, minutes{15}}}},
      {"a full store does not run the timer", 5, -minutes{60}, 5, {{minutes{1}, 5, std::nullopt}}},
      {"an empty store fills in one go", 0, {}, 5, {{minutes{26}, 5, minutes{26}}}},
      {"the maximum comes from the preferences", 1, {}, 3, {{minutes{30}, 3, minutes{30}}}},
      {"a last refill ahead of the clock restarts it at the first frame",
       2,
       minutes{20},
       5,
       {{minutes{1}, 2, minutes{0}}, {minutes{5} + seconds{1}, 3, minutes{5} + seconds{1}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    PlayerPrefs::SetInt("MaxEnergy", c.maxEnergy);
    ScoreManager& score = Begin(c.paw, start + c.lastFill);
    ASSERT_EQ(score.GetEnergy(), c.paw);
    std::string expectedFill = Text(start + c.lastFill);
    for (const Step& step : c.steps) {
      At(step.at);
      if (step.lastFill) expectedFill = Text(start + *step.lastFill);
      EXPECT_EQ(score.GetEnergy(), step.energy);
      EXPECT_EQ(StoredPaw(), step.energy);
      EXPECT_EQ(LastFill(), expectedFill);
    }
  }
}

TEST_F(ScoreManagerTest, TheFirstSpendFromFullEnergyRestartsTheTimer) {
  ScoreManager& score = Begin(5, start - minutes{30});
  score.UseGixo(1, nullptr);
  EXPECT_EQ(score.GetEnergy(), 4);
  EXPECT_EQ(LastFill(), Text(start));
  At(minutes{5});
  EXPECT_EQ(score.GetEnergy(), 4);
  EXPECT_EQ(score.TimeForRefill(), Clock::duration::zero());
  At(minutes{5} + seconds{1});
  EXPECT_EQ(score.GetEnergy(), 5);
  At(minutes{5} + seconds{2});
  EXPECT_EQ(score.TimeForRefill(), minutes{5} - seconds{1}) << "just under five minutes";

  // A spend below full leaves the running timer alone.
  score.UseGixo(1, nullptr);
  score.UseGixo(1, nullptr);
  EXPECT_EQ(LastFill(), Text(start + minutes{5} + seconds{2}));
  EXPECT_EQ(score.GetEnergy(), 3);
}

// The last refill is written in the device's culture; after the device language changes it is
// still read (the game's two languages), so the refill clock goes on where it was.
TEST_F(ScoreManagerTest, TheRefillClockSurvivesAChangeOfTheDeviceLanguage) {
  const std::string device = Culture::code();
  const struct {
    const char* written;
    const char* read;
  } cases[] = {{"en-US", "es-ES"}, {"es-ES", "en-US"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.written) + " read as " + c.read);
    TearDown();
    SetUp();
    Culture::SetCulture(c.written);
    PlayerPrefs::SetString("LastFill", Culture::FormatDateTime(start - minutes{3}));
    Culture::SetCulture(c.read);
    ScoreManager& score = Begin(3, std::nullopt);
    EXPECT_EQ(score.TimeForRefill(), minutes{2}) << "two of the five minutes are left";
    EXPECT_EQ(LastFill(), Text(start - minutes{3})) << "stored again in the device's culture";
  }
  Culture::SetCulture(device);
}

TEST_F(ScoreManagerTest, AnUnsettledLevelIsChargedAtStart) {
  struct Case {
    std::optional<int> takeHeart;
    std::optional<Clock::duration> lastFill;  // relative to the start; none: the key is absent
    int energy;
  };
  const Case cases[] = {
      {1, std::nullopt, 4},
      // The last refill lies long ago: the charge from full energy restarts the clock, so the
      // refill does not give the unit back at the next frame.
      {1, -minutes{60}, 4},
      {0, std::nullopt, 5},
      {std::nullopt, std::nullopt, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.takeHeart ? std::to_string(*c.takeHeart) : "absent");
    SCOPED_TRACE(c.lastFill ? "last refill an hour ago" : "no last refill");
    TearDown();
    SetUp();
    if (c.takeHeart) PlayerPrefs::SetInt("takeHeart", *c.takeHeart);
    ScoreManager& score =
        Begin(5, c.lastFill ? std::optional<Clock::time_point>(start + *c.lastFill) : std::nullopt);
    EXPECT_EQ(score.GetEnergy(), c.energy);
    EXPECT_EQ(StoredPaw(), c.energy);
    EXPECT_EQ(PlayerPrefs::GetInt("takeHeart", 7), c.takeHeart ? 0 : 7);
    if (c.energy < 5) {
      // The charge from full energy started the refill clock at the start.
      EXPECT_EQ(LastFill(), Text(start));
      EXPECT_EQ(score.TimeForRefill(), minutes{5});
    }
    At(seconds{1});
    EXPECT_EQ(score.GetEnergy(), c.energy) << "the next frames keep the charge";
    EXPECT_EQ(StoredPaw(), c.energy);
  }
}

TEST_F(ScoreManagerTest, AddedEnergyShowsInTheMirrorAfterTheNextRead) {
  ScoreManager& score = Begin(3, start);
  int seen = -1;
  score.AddGixo(1, [&](CollectablesData d) { seen = d.paw; });
  EXPECT_EQ(seen, 4);
  EXPECT_EQ(score.GetEnergy(), 3);
  score.GetScore(nullptr);
  EXPECT_EQ(score.GetEnergy(), 4);
}

TEST_F(ScoreManagerTest, ObserversHearEachChangeInTheirOrderBeforeTheCaller) {
  ScoreManager& score = Begin(5, start);
  std::vector<std::string> heard;
  score.SetScoreEvent([&](CollectablesData) { heard.emplace_back("hud"); });
  score.SetMarketEvent([&](CollectablesData) { heard.emplace_back("market"); });
  score.SetPowerUpsEvent([&](CollectablesData) { heard.emplace_back("powerUps"); });
  const auto caller = [&](CollectablesData) { heard.emplace_back("caller"); };
  using Heard = std::vector<std::string>;
  struct Case {
    const char* name;
    std::function<void()> run;
    Heard expected;
  };
  const std::vector<Case> cases = {
      {"GetScore", [&] { score.GetScore(caller); }, {"caller"}},
      {"AddCoins", [&] { score.AddCoins(1, caller); }, {"hud", "market", "caller"}},
      {"UseCoins", [&] { score.UseCoins(1, caller); }, {"hud", "market", "caller"}},
      {"AddBones", [&] { score.AddBones(1, caller); }, {"hud", "market", "caller"}},
      {"UseBones", [&] { score.UseBones(1, caller); }, {"hud", "market", "caller"}},
      {"AddBalloons", [&] { score.AddBalloons(1, caller); }, {"hud", "market", "caller"}},
      {"UseGixo", [&] { score.UseGixo(1, caller); }, {"hud", "caller"}},
      {"AddGixo", [&] { score.AddGixo(1, caller); }, {"hud", "caller"}},
      {"AddMagnet", [&] { score.AddMagnet(1, caller); }, {"hud", "powerUps", "caller"}},
      {"UseVelocity", [&] { score.UseVelocity(1, caller); }, {"hud", "powerUps", "caller"}},
      {"AddInvincibility",
       [&] { score.AddInvincibility(1, caller); },
       {"hud", "powerUps", "caller"}},
      {"a batch",
       [&] {
         score.MultipleCollectables().AddBones(5).AddExperience(300).Execute(
             [&] { heard.emplace_back("caller"); });
       },
       {"hud", "market", "caller"}},
      {"a cleared slot is skipped",
       [&] {
         score.SetScoreEvent(nullptr);
         score.AddCoins(1, caller);
       },
       {"market", "caller"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    c.run();
    EXPECT_EQ(heard, c.expected);
  }
  EXPECT_EQ(score.GetExperience(), 300);
  CollectablesData stored;
  ASSERT_TRUE(engine::JsonRecord::FromJson(Read("v6_collectables.json"), stored));
  EXPECT_EQ(stored.coins, 11);  // +1 -1 +1
  EXPECT_EQ(stored.bones, 5);   // +1 -1 +5
  EXPECT_EQ(stored.magnet, 1);
  EXPECT_EQ(stored.velocity, 0);  // the one not held was not spent
}

}  // namespace
}  // namespace zg::testing

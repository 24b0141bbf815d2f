// Stars, progress and best time of a won play, as stored in the level's record and the player's
// star total; and the requirement tables kept beside the fixed three-mission rule.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "level/level_fixture.h"
#include "level/requirements_evaluation.h"
#include "level/scene_requirements.h"

namespace zg::testing {
namespace {

using engine::LogCapture;

class LevelStarsTest : public LevelFixture {
 protected:
  int StarTotal() {
    int stars = -1;
    gm->getStorage().GetScore([&stars](const auto& data) { stars = data.star; });
    return stars;
  }
  AbsLevelControllerBase::LevelData Stored() { return StoredLevel(); }
  void Take(EventLevel e, int times = 1) { Raise(e, times); }
  void TakeAllLetters() {
    Take(EventLevel::LetterGCollected);
    Take(EventLevel::LetterICollected);
    Take(EventLevel::LetterXCollected);
    Take(EventLevel::LetterOCollected);
  }
  void TakeBothBalloons() {
    RaiseRemembered(EventLevel::HotAirBalloonCollected, "airBalloon_1");
    RaiseRemembered(EventLevel::HotAirBalloonCollected, "airBalloon_2");
  }
};

TEST_F(LevelStarsTest, EachMissionIsAStarAndTheVictoryIsStored) {
  StartLevel();
  Take(EventLevel::CollectBone, 99);
  TakeAllLetters();
  TakeBothBalloons();
  level->gameTimer = 71.8f;
  level->LevelComplete();
  const auto record = Stored();
  EXPECT_EQ(record.stars, (std::vector<int>{1, 1, 0})) << "99 bones: letters and balloons";
  EXPECT_EQ(record.bestProgress, 99);
  EXPECT_EQ(record.bestTime, 71) << "whole seconds of the clock, rounded down";
  EXPECT_TRUE(record.finished);
  EXPECT_EQ(StarTotal(), 2);
}

TEST_F(LevelStarsTest, ALevelWithoutBalloonsMeetsTheBalloonMissionAtOnce) {
  controllerFields = {{"_mapCollectibleBehaviour", engine::Json::array()}};
  StartLevel();
  EXPECT_EQ(level->_balloonRequired, 0);
  level->LevelComplete();
  EXPECT_EQ(Stored().stars, (std::vector<int>{1, 0, 0}));
}

TEST_F(LevelStarsTest, StarsOnlyGrowAndOnlyNewOnesAreAddedToTheTotal) {
  StartLevel();
  struct Case {
    std::vector<int> before;
    int earned;
    std::vector<int> after;
    int added;
  };
  const std::vector<Case> cases = {
      {{0, 0, 0}, 1, {1, 0, 0}, 1}, {{1, 1, 0}, 1, {1, 1, 0}, 0}, {{1, 1, 0}, 3, {1, 1, 1}, 1},
      {{1, 1, 1}, 2, {1, 1, 1}, 0}, {{0, 0, 0}, 0, {0, 0, 0}, 0}, {{1, 0, 0}, 3, {1, 1, 1}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.before) + " + " + std::to_string(c.earned));
    level->userData->stars = c.before;
    const int total = StarTotal();
    level->SaveResult(c.earned);
    EXPECT_EQ(level->userData->stars, c.after);
    EXPECT_EQ(Stored().stars, c.after);
    EXPECT_EQ(StarTotal(), total + c.added);
  }
}

TEST_F(LevelStarsTest, ProgressIsAWholePercentRoundedUpAndCapped) {
  StartLevel();
  for (auto [bones, progress] : std::vector<std::pair<int, int>>{
           {0, 0}, {1, 1}, {15, 15}, {27, 27}, {99, 99}, {100, 100}, {150, 100}}) {
    SCOPED_TRACE(bones);
    level->userData->bestProgress = 0;
    level->_bones = bones;
    level->SaveResult(0);
    EXPECT_EQ(level->userData->bestProgress, progress);
  }
  level->_bones = 40;
  level->SaveResult(0);
  EXPECT_EQ(level->userData->bestProgress, 100) << "a worse play keeps the best";
}

TEST_F(LevelStarsTest, TheBestTimeIsReplacedOnlyBySmallerTimes) {
  StartLevel();
  ASSERT_EQ(level->userData->bestTime, -1);
  for (auto [seconds, best] : std::vector<std::pair<int, int>>{{70, 70}, {80, 70}, {50, 50}}) {
    level->_secondsUsed = seconds;
    level->SaveResult(0);
    EXPECT_EQ(level->userData->bestTime, best);
    EXPECT_EQ(Stored().bestTime, best);
  }
}

TEST_F(LevelStarsTest, AStoredRecordWithoutStarsGetsThreeEmptyFlags) {
  StartLevel();
  level->userData->stars.clear();
  level->SaveResult(2);
  EXPECT_EQ(level->userData->stars, (std::vector<int>{1, 1, 0}));
}

TEST_F(LevelStarsTest, ALevelOfAnotherCountryStartedByNameIsStoredWithThatCountry) {
  // A fresh player is in Brazil; Chile's second level is started by its scene name (--scene).
  StartScene(Description(), "HillPath02A");
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  level = FindComponent<LevelController>("Level");
  ASSERT_NE(level, nullptr);
  auto& storage = gm->getStorage();
  EXPECT_EQ(storage.GetUserData().countryIndex, 0) << "the player moved to Chile";
  EXPECT_EQ(storage.GetCurrentCountry().idCountry, 0);
  EXPECT_TRUE(storage.GetCurrentCountry().available) << "Chile was opened";
  EXPECT_EQ(level->nameLevel, "HillPath02A") << "the level's own descriptor";
  Take(EventLevel::CollectBone, 100);
  level->LevelComplete();
  engine::WorkerThreads::JoinAll();
  const auto record = storage.GetLevelData(0, 1);
  EXPECT_EQ(record.stars, (std::vector<int>{1, 0, 0}));
  EXPECT_TRUE(record.finished);
  Settle(2);
  auto text = [](const char* name) {
    std::ifstream file(engine::DataFolder::File(name));
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  };
  EXPECT_NE(text("0_0_v6_sections.json").find("\"finished\":true"), std::string::npos)
      << text("0_0_v6_sections.json");
  EXPECT_EQ(text("1_0_v6_sections.json").find("\"finished\":true"), std::string::npos)
      << "Brazil's levels are untouched: " << text("1_0_v6_sections.json");
}

TEST(SceneRequirements, TimeTargetsByScene) {
  for (auto [scene, seconds] : std::vector<std::pair<std::string, int>>{{"JunglePath01A", 42},
                                                                        {"JunglePath01B", 60},
                                                                        {"JunglePath03A", 90},
                                                                        {"Brazil_Pre_01", 60},
                                                                        {"", 60}}) {
    SCOPED_TRACE(scene);
    const auto list = SceneRequirements::GetRequirements(scene);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]._ItemsToCollect, ItemsToCollect::Finished);
    EXPECT_EQ(list[0]._Rewards, Rewards::FirstStar);
    EXPECT_EQ(list[0]._HowMany, 1);
    EXPECT_EQ(list[1]._ItemsToCollect, ItemsToCollect::Bone);
    EXPECT_EQ(list[1]._Rewards, Rewards::SecondStar);
    EXPECT_EQ(list[1]._HowMany, 2);
    EXPECT_EQ(list[2]._ItemsToCollect, ItemsToCollect::FinishSpeed);
    EXPECT_EQ(list[2]._Rewards, Rewards::ThirdStar);
    EXPECT_EQ(list[2]._HowMany, seconds);
  }
}

TEST(RequirementsEvaluation, GradesEachKindByItsRuleAndSkipsKindsWithoutAValue) {
  using Values = std::map<ItemsToCollect, int>;
  const RequirementsEvaluation eval(SceneRequirements::GetRequirements("JunglePath03A"));
  struct Case {
    Values values;
    std::map<Rewards, bool> expected;
  };
  const std::vector<Case> cases = {
      {{{ItemsToCollect::Finished, 1},
        {ItemsToCollect::Bone, 2},
        {ItemsToCollect::FinishSpeed, 90}},
       {{Rewards::FirstStar, true}, {Rewards::SecondStar, true}, {Rewards::ThirdStar, true}}},
      {{{ItemsToCollect::Finished, 0},
        {ItemsToCollect::Bone, 1},
        {ItemsToCollect::FinishSpeed, 91}},
       {{Rewards::FirstStar, false}, {Rewards::SecondStar, false}, {Rewards::ThirdStar, false}}},
      {{{ItemsToCollect::Finished, 2}}, {{Rewards::FirstStar, false}}},  // exactly, not at least
      {{{ItemsToCollect::Bone, 7}}, {{Rewards::SecondStar, true}}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(eval.Evaluate(c.values), c.expected);
    EXPECT_TRUE(log.Contains("Test"));
  }

  const RequirementsEvaluation others(
      {{ItemsToCollect::Coin, Rewards::Paw, 5}, {ItemsToCollect::Hearts, Rewards::FirstStar, 0}});
  EXPECT_EQ(others.Evaluate({{ItemsToCollect::Coin, 5}, {ItemsToCollect::Hearts, 3}}),
            (std::map<Rewards, bool>{{Rewards::Paw, true}, {Rewards::FirstStar, false}}))
      << "coins at least, hearts never";
}

TEST(RequirementsEvaluation, ARewardListedTwiceKeepsItsFirstGrade) {
  const RequirementsEvaluation eval({{ItemsToCollect::Bone, Rewards::FirstStar, 1},
                                     {ItemsToCollect::Coin, Rewards::FirstStar, 100}});
  LogCapture log;
  EXPECT_EQ(eval.Evaluate({{ItemsToCollect::Bone, 1}, {ItemsToCollect::Coin, 0}}),
            (std::map<Rewards, bool>{{Rewards::FirstStar, true}}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "listed more than once"));
}

}  // namespace
}  // namespace zg::testing

// The world description and the progress models: storing level results, opening levels,
// homes and sections, and keeping each country's section file its own.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/home_model.h"
#include "data/levels_manager.h"
#include "data/section_model.h"
#include "data_fixture.h"
#include "platform/base/culture.h"
#include "platform/base/log.h"
#include "platform/core/reflect.h"

namespace zg::testing {
namespace {

using namespace _02_Scripts::GameManager::Model;
using entities::Tables::Data::HomeData;
using entities::Tables::Data::LevelData;

class WorldModelsTest : public DataTest {
 protected:
  // Level 0 of country 1 as stored after the changes, read back from the file.
  LevelData StoredLevel(int level = 0) {
    entities::Tables::SectionStorage storage;
    EXPECT_TRUE(engine::JsonRecord::FromJson(Read("1_0_v6_sections.json"), storage));
    for (const auto& record : storage.sections.at(0).levels) {
      if (record.idLevel == level) return record;
    }
    ADD_FAILURE() << "no level " << level;
    return {};
  }
  std::string Now() const { return engine::Culture::FormatDateTime(engine::Clock::Now()); }
};

TEST_F(WorldModelsTest, TheWorldTableHoldsThreeCountriesWithTheirLevels) {
  const _02_Scripts::GameManager::Levels::LevelsManager levels;
  ASSERT_EQ(levels.GetCountries().size(), 3u);
  struct Row {
    int country;
    const char* name;
    const char* section;
    std::size_t levelCount;
    int lastStarsRequired;
    const char* lastScene;
  };
  for (const Row& row : {Row{0, "chile", "cerros", 4, 0, "HillPath03B"},
                         Row{1, "Brazil", "tree", 10, 0, "Brazil_07"},
                         Row{2, "Mexico", "grave", 4, 35, "GravePath03B"}}) {
    SCOPED_TRACE(row.name);
    const auto& country = levels.GetCountry(row.country);
    EXPECT_EQ(country.GetName(), row.name);
    EXPECT_EQ(country.GetHome().GetScene(), "country");
    ASSERT_EQ(country.GetHome().GetAllSections().size(), 1u);
    const auto& section = country.GetHome().GetSection(0);
    EXPECT_EQ(section.GetScene(), row.section);
    ASSERT_EQ(section.GetAllLevels().size(), row.levelCount);
    const auto& last = section.GetLevel(static_cast<int>(row.levelCount) - 1);
    EXPECT_EQ(last.GetId(), static_cast<int>(row.levelCount));
    EXPECT_EQ(last.GetScene(), row.lastScene);
    EXPECT_EQ(last.GetStarsRequired(), row.lastStarsRequired);
  }
  EXPECT_EQ(levels.GetCountry(1).GetHome().GetSection(0).GetLevel(0).GetScene(), "Brazil_Pre_01");

  engine::LogCapture log;
  EXPECT_EQ(levels.GetCountry(3).GetName(), "");
  EXPECT_EQ(levels.GetCountry(1).GetHome().GetSection(0).GetLevel(10).GetScene(), "");
  EXPECT_EQ(levels.GetCountry(-1).GetHome().GetSection(0).GetLevel(0).GetScene(), "");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3 + 2);  // the empty country has no sections
}

TEST_F(WorldModelsTest, StoringAResultFollowsTheRulesForStarsProgressAndTime) {
  struct Result {
    std::optional<std::vector<int>> stars;
    std::optional<int> score;
    std::optional<int> time;
  };
  struct Expected {
    std::vector<int> stars;
    bool finished;
    int bestProgress;
    int bestTime;
    int countFailed;
  };
  struct Case {
    const char* name;
    std::vector<Result> results;  // stored one after the other
    Expected expected;
  };
  const std::vector<Case> cases = {
      {"a win stores stars, progress and time",
       {{{{1, 0, 1}}, 80, 42}},
       {{1, 0, 1}, true, 80, 42, 1}},
      {"a loss keeps the stars and does not finish",
       {{{{1, 1, 0}}, 50, 60}, {std::nullopt, 30, std::nullopt}},
       {{1, 1, 0}, true, 50, 60, 2}},
      {"a first loss stays unfinished",
       {{std::nullopt, 20, std::nullopt}},
       {{0, 0, 0}, false, 20, -1, 1}},
      {"progress above 100 is stored as 100",
       {{{{1, 1, 1}}, 140, 30}},
       {{1, 1, 1}, true, 100, 30, 1}},
      {"a lower score and a slower time change nothing",
       {{{{1, 0, 0}}, 70, 40}, {{{1, 0, 0}}, 60, 45}},
       {{1, 0, 0}, true, 70, 40, 2}},
      {"a time of 0 improves none; an equal time does not improve",
       {{{{0, 0, 0}}, 0, 0}, {{{0, 0, 0}}, 0, 0}},
       {{0, 0, 0}, true, 0, 0, 2}},
      {"a faster time improves",
       {{{{1, 0, 0}}, 10, 50}, {{{1, 0, 0}}, 10, 49}},
       {{1, 0, 0}, true, 10, 49, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir / "1_0_v6_sections.json");
    SectionModel model;
    model.SetContext(1, 0);
    int calledBack = 0;
    for (const auto& r : c.results) {
      model.updateScore(1, 0, 0, 0, r.stars, r.score, r.time, [&] { ++calledBack; });
    }
    EXPECT_EQ(calledBack, static_cast<int>(c.results.size()));
    const LevelData stored = StoredLevel();
    EXPECT_EQ(stored.stars, c.expected.stars);
    EXPECT_EQ(stored.finished, c.expected.finished);
    EXPECT_EQ(stored.bestProgress, c.expected.bestProgress);
    EXPECT_EQ(stored.bestTime, c.expected.bestTime);
    EXPECT_EQ(stored.countFailed, c.expected.countFailed);
    EXPECT_EQ(stored.lastPlayed_at, Now());
    EXPECT_EQ(stored.firstPlayed_at, Now());
  }
}

TEST_F(WorldModelsTest, ResultDatesTellWhenEachBestWasReached) {
  SectionModel model;
  model.SetContext(1, 0);
  const std::string first = Now();
  model.updateScore(1, 0, 0, 0, std::vector<int>{1, 0, 0}, 50, 60, nullptr);
  engine::Clock::SetForTests(start + std::chrono::hours{1});
  const std::string later = Now();
  model.updateScore(1, 0, 0, 0, std::vector<int>{1, 0, 0}, 40, 55, nullptr);
  const LevelData stored = StoredLevel();
  EXPECT_EQ(stored.firstPlayed_at, first);
  EXPECT_EQ(stored.lastPlayed_at, later);
  EXPECT_EQ(stored.bestResult_at, first) << "40 did not beat 50";
  EXPECT_EQ(stored.bestTimeFinished_at, later);
}

TEST_F(WorldModelsTest, OpeningALevelKeepsAnExistingRecordAndTakenItemsRepeat) {
  SectionModel model;
  model.SetContext(1, 0);
  model.updateScore(1, 0, 0, 0, std::vector<int>{1, 1, 0}, 90, 33, nullptr);
  model.RegisterEventTriggered(1, 0, 0, 0, "airBalloon_1");
  model.RegisterEventTriggered(1, 0, 0, 0, "airBalloon_1");

  const std::optional<LevelData> reopened = model.UnlockLevel(1, 0, 0, 0);
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->stars, (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(reopened->countFailed, 1);
  EXPECT_EQ(reopened->eventsTriggered, (std::vector<std::string>{"airBalloon_1", "airBalloon_1"}));

  const std::optional<LevelData> opened = model.UnlockLevel(1, 0, 0, 1);
  ASSERT_TRUE(opened);
  EXPECT_TRUE(opened->available);
  EXPECT_EQ(opened->bestTime, -1);
  EXPECT_EQ(opened->stars, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(StoredLevel(1).idLevel, 1);
  EXPECT_EQ(model.GetEventsTriggered(1, 0, 0, 0).size(), 2u);

  engine::LogCapture log;
  EXPECT_FALSE(model.UnlockLevel(1, 0, 3, 0)) << "no such section";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No open section 3"));
}

TEST_F(WorldModelsTest, HomesOpenOnRequestAndAListedSectionIsNotSavedAgain) {
  HomeModel homes;
  std::vector<HomeData> answers;
  homes.GetHomeData(2, 0, [&](const HomeData& h) { answers.push_back(h); });
  engine::WorkerThreads::JoinAll();
  ASSERT_EQ(answers.size(), 1u) << "called back exactly once";
  EXPECT_EQ(answers[0].idCountry, 2);
  EXPECT_TRUE(answers[0].available);
  EXPECT_TRUE(answers[0].sectionsAvailables.empty());

  homes.unlockSectionHome(2, 0, 0, nullptr);
  EXPECT_EQ(Read("v6_homes.json"),
            R"({"homes":[{"idCountry":1,"idHome":0,"available":true,"sectionsAvailables":[0]},)"
            R"({"idCountry":2,"idHome":0,"available":true,"sectionsAvailables":[0]}]})");
  // The model works on the record it holds: a file changed behind its back shows whether a
  // second, needless save happened.
  Write("v6_homes.json", "untouched");
  bool calledBack = false;
  homes.unlockSectionHome(2, 0, 0, [&] { calledBack = true; });
  EXPECT_TRUE(calledBack);
  EXPECT_EQ(Read("v6_homes.json"), "untouched");
}

TEST_F(WorldModelsTest, EachCountryKeepsItsOwnSectionFile) {
  SectionModel model;
  model.SetContext(1, 0);
  model.updateScore(1, 0, 0, 0, std::vector<int>{1, 1, 1}, 100, 20, nullptr);
  const std::string country1 = Read("1_0_v6_sections.json");

  // A new country's file starts with its own section and level 0 open...
  model.AddSectionFile(2, 0, 0, nullptr);
  EXPECT_EQ(Read("2_0_v6_sections.json"), SectionsJson(2));
  // ...and a file the model cannot use is replaced by that country's initial record, never by
  // the sections of the country served before.
  model.SetContext(1, 0);
  model.UnlockLevel(1, 0, 0, 1);
  Write("0_0_v6_sections.json", "{}");
  model.SetContext(0, 0);
  model.RegisterEventTriggered(0, 0, 0, 0, "airBalloon_2");
  EXPECT_EQ(Read("0_0_v6_sections.json"),
            SectionsJson(0).replace(SectionsJson(0).find(R"("eventsTriggered":[])"),
                                    std::string(R"("eventsTriggered":[])").size(),
                                    R"("eventsTriggered":["airBalloon_2"])"));
  EXPECT_NE(Read("1_0_v6_sections.json"), country1) << "level 1 was opened there";

  // Opening a country again keeps the progress its file already holds.
  model.AddSectionFile(1, 0, 0, nullptr);
  EXPECT_EQ(StoredLevel(0).stars, (std::vector<int>{1, 1, 1}));
  EXPECT_TRUE(StoredLevel(1).available);
}

// A won last level opens the next country while a refresh of the player's sections may be
// reading on a worker thread: the model must never serve the other file, not even between the
// write and its completion, or that read answers with none of the player's sections.
TEST_F(WorldModelsTest, AnotherCountrysFileIsWrittenWhileThePlayersStaysServed) {
  SectionModel model;
  model.SetContext(2, 0);
  model.updateScore(2, 0, 0, 0, std::vector<int>{1, 1, 0}, 100, 30, nullptr);
  std::optional<SectionModel::SectionData> seenAtCompletion;
  model.AddOtherSectionFile(0, 0, 0, [&] {
    model.GetSectionById(2, 0, 0, [&](auto section) { seenAtCompletion = std::move(section); });
  });
  EXPECT_EQ(Read("0_0_v6_sections.json"), SectionsJson(0));
  ASSERT_TRUE(seenAtCompletion.has_value()) << "the player's file was not served";
  ASSERT_FALSE(seenAtCompletion->levels.empty());
  EXPECT_EQ(seenAtCompletion->levels[0].stars, (std::vector<int>{1, 1, 0}));
  std::vector<SectionModel::SectionData> open;
  model.GetSectionsAvailablesData(2, 0, [&](auto sections) { open = std::move(sections); });
  engine::WorkerThreads::JoinAll();
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].idCountry, 2);
}

}  // namespace
}  // namespace zg::testing

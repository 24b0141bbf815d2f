// The data facade: start-up initialisation, country moves and unlocks with the files they
// write, level records, collectables, and its use from several threads at once.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "data_fixture.h"
#include "platform/core/reflect.h"

namespace zg::testing {
namespace {

using _02_Scripts::GameManager::DataManager;
using CollectablesData = DataManager::CollectablesData;

// The save files replaced in the folder, in order (each replacement is a rename onto the name).
class FileWatch {
 public:
  explicit FileWatch(const std::filesystem::path& dir) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ >= 0) inotify_add_watch(fd_, dir.c_str(), IN_MOVED_TO);
  }
  ~FileWatch() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileWatch(const FileWatch&) = delete;
  FileWatch& operator=(const FileWatch&) = delete;

  std::vector<std::string> Replaced() {
    engine::WorkerThreads::JoinAll();
    std::vector<std::string> names;
    alignas(inotify_event) std::array<char, 8192> buffer{};
    for (;;) {
      const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
      if (got <= 0) break;
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
        if (event->len > 0) names.emplace_back(event->name);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return names;
  }

 private:
  int fd_ = -1;
};

class DataManagerTest : public DataTest {};

TEST_F(DataManagerTest, FreshInitialisationReportsItsStepsAndLoadsTheFirstCountry) {
  DataManager& dm = DataManager::Instance();
  EXPECT_EQ(Init(dm), (std::vector<int>{0, 25, 0, 50, 75, 100}));
  EXPECT_EQ(dm.GetUserData().countryIndex, 1);
  EXPECT_EQ(dm.GetUserData().homeIndex, 0);
  EXPECT_EQ(dm.GetCurrentCountry().idCountry, 1);
  EXPECT_TRUE(dm.GetCurrentCountry().available);
  EXPECT_EQ(dm.GetCurrentHomeData().idCountry, 1);
  EXPECT_EQ(dm.GetCurrentHomeData().idHome, 0);
  const auto sections = dm.GetSections();
  ASSERT_EQ(sections.size(), 1u);
  ASSERT_EQ(sections[0].levels.size(), 1u);
  EXPECT_EQ(sections[0].levels[0].idLevel, 0);
  EXPECT_EQ(dm.GetCurrentCountryDescription().GetName(), "Brazil");
  EXPECT_EQ(dm.GetLevelSceneName(0, 3), "Brazil_01");
  EXPECT_EQ(dm.GetCurrentHomeSceneName(), "country");

  // Every first-start file holds its initial record.
  EXPECT_EQ(Read("v6_user.json"), kUserJson);
  EXPECT_EQ(Read("v6_countries.json"), kCountriesJson);
  EXPECT_EQ(Read("v6_homes.json"), kHomesJson);
  EXPECT_EQ(Read("1_0_v6_sections.json"), SectionsJson(1));
  EXPECT_EQ(Read("v6_collectables.json"), kCollectablesJson);
}

TEST_F(DataManagerTest, OneHundredIsReportedOnceLastWhateverStepEndsLast) {
  DataManager& dm = DataManager::Instance();
  for (int round = 0; round < 25; ++round) {
    std::atomic<int> hundreds{0};
    std::atomic<int> afterHundred{0};
    std::atomic<int> reports{0};
    dm.InitModelsData([&](int percent) {
      if (hundreds.load() > 0) ++afterHundred;
      if (percent == 100) ++hundreds;
      ++reports;
    });
    engine::WorkerThreads::JoinAll();
    ASSERT_EQ(hundreds.load(), 1) << "round " << round;
    ASSERT_EQ(afterHundred.load(), 0);
    ASSERT_EQ(reports.load(), 6);
  }
}

TEST_F(DataManagerTest, MoveToCountryWritesOnlyWhatTheMoveNeedsInOrder) {
  struct Case {
    int country;
    std::vector<std::string> replaced;
  };
  const std::vector<Case> cases = {
      {1, {"v6_user.json"}},  // open: only the user moves
      {2, {"v6_countries.json", "v6_homes.json", "2_0_v6_sections.json", "v6_user.json"}},
      {0, {"v6_countries.json", "v6_homes.json", "0_0_v6_sections.json", "v6_user.json"}},
      {2, {"v6_user.json"}},  // opened by the move before
  };
  DataManager& dm = DataManager::Instance();
  Init(dm);
  for (const auto& c : cases) {
    SCOPED_TRACE("country " + std::to_string(c.country));
    FileWatch watch(dir);
    int calledBack = 0;
    dm.MoveToCountry(c.country, [&] { ++calledBack; });
    EXPECT_EQ(calledBack, 1);
    std::vector<std::string> replaced = watch.Replaced();
    // The home file is saved twice in a row when a country opens (its home, then its section);
    // the writer may merge the two.
    replaced.erase(std::unique(replaced.begin(), replaced.end()), replaced.end());
    EXPECT_EQ(replaced, c.replaced);
    EXPECT_EQ(Read("v6_user.json"),
              R"({"countryIndex":)" + std::to_string(c.country) + R"(,"homeIndex":0,"name":"ZG"})");
  }
  EXPECT_EQ(Read("0_0_v6_sections.json"), SectionsJson(0));
  // The in-memory records follow at the next initialisation.
  EXPECT_EQ(dm.GetCurrentCountry().idCountry, 1);
  Init(dm);
  EXPECT_EQ(dm.GetCurrentCountry().idCountry, 2);
  EXPECT_EQ(dm.GetCurrentHomeData().idCountry, 2);
  EXPECT_EQ(dm.GetCurrentCountryDescription().GetName(), "Mexico");
  ASSERT_EQ(dm.GetSections().size(), 1u);
  EXPECT_EQ(dm.GetSections()[0].idCountry, 2);
}

TEST_F(DataManagerTest, UnlockCountryOpensAClosedCountryOnlyAndNeverMoves) {
  DataManager& dm = DataManager::Instance();
  Init(dm);
  {
    FileWatch watch(dir);
    bool calledBack = false;
    dm.UnlockCountry(1, [&] { calledBack = true; });
    EXPECT_FALSE(calledBack);
    EXPECT_TRUE(watch.Replaced().empty());
  }
  FileWatch watch(dir);
  bool calledBack = false;
  dm.UnlockCountry(0, [&] { calledBack = true; });
  EXPECT_TRUE(calledBack);
  std::vector<std::string> replaced = watch.Replaced();
  replaced.erase(std::unique(replaced.begin(), replaced.end()), replaced.end());
  EXPECT_EQ(replaced, (std::vector<std::string>{"v6_countries.json", "v6_homes.json",
                                                "0_0_v6_sections.json"}));
  EXPECT_EQ(Read("v6_user.json"), kUserJson);

  // A country the world does not have is refused.
  bool refusedCalledBack = false;
  dm.MoveToCountry(7, [&] { refusedCalledBack = true; });
  dm.UnlockCountry(-1, [&] { refusedCalledBack = true; });
  EXPECT_FALSE(refusedCalledBack);
  EXPECT_EQ(Read("v6_user.json"), kUserJson);
}

TEST_F(DataManagerTest, LevelRecordsAreCreatedOnFirstReadAndResultsStored) {
  DataManager& dm = DataManager::Instance();
  Init(dm);
  const auto level0 = dm.GetLevelData(0, 0);
  EXPECT_TRUE(level0.available);

  const auto level3 = dm.GetLevelData(0, 3);
  EXPECT_EQ(level3.idLevel, 3);
  EXPECT_TRUE(level3.available);
  EXPECT_EQ(level3.bestTime, -1);
  EXPECT_EQ(level3.stars, (std::vector<int>{0, 0, 0}));
  engine::WorkerThreads::JoinAll();  // the open sections are refreshed on a worker
  ASSERT_TRUE(dm.GetSectionData(0));
  EXPECT_EQ(dm.GetSectionData(0)->levels.size(), 2u);

  dm.UpdateScoreLevel(0, 3, std::vector<int>{1, 0, 1}, 77, 41);
  dm.RegisterEventTriggered(0, 3, "airBalloon_2");
  engine::WorkerThreads::JoinAll();
  const auto stored = dm.GetLevelData(0, 3);
  EXPECT_EQ(stored.stars, (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(stored.bestProgress, 77);
  EXPECT_EQ(stored.bestTime, 41);
  EXPECT_TRUE(stored.finished);
  EXPECT_EQ(stored.eventsTriggered, std::vector<std::string>{"airBalloon_2"});

  // The next start reads the same from the file.
  DataManager& again = Restart();
  Init(again);
  EXPECT_EQ(again.GetLevelData(0, 3).bestProgress, 77);
  EXPECT_FALSE(again.GetSectionData(1));
}

TEST_F(DataManagerTest, CollectablesCallbacksGetACopyAfterTheChange) {
  struct Case {
    const char* name;
    std::function<void(DataManager&, const DataManager::CollectablesCallback&)> change;
    std::function<int(const CollectablesData&)> field;
    int expected;
  };
  // Starting from the fresh record each time: bones 10, coins 10, paw 5, magnet 5.
  const std::vector<Case> cases = {
      {"spending more coins than owned is refused",
       [](DataManager& d, const auto& cb) { EXPECT_FALSE(d.UseCoins(15, cb)); },
       [](const CollectablesData& c) { return c.coins; }, 10},
      {"coins are spent", [](DataManager& d, const auto& cb) { EXPECT_TRUE(d.UseCoins(10, cb)); },
       [](const CollectablesData& c) { return c.coins; }, 0},
      {"bones add", [](DataManager& d, const auto& cb) { d.AddBones(90, cb); },
       [](const CollectablesData& c) { return c.bones; }, 100},
      {"energy is paw", [](DataManager& d, const auto& cb) { d.UseGixo(2, cb); },
       [](const CollectablesData& c) { return c.paw; }, 3},
      {"balloons add", [](DataManager& d, const auto& cb) { d.AddBalloons(2, cb); },
       [](const CollectablesData& c) { return c.airBalloons; }, 2},
      {"magnets are spent", [](DataManager& d, const auto& cb) { d.UseMagnet(1, cb); },
       [](const CollectablesData& c) { return c.magnet; }, 4},
      {"stars add", [](DataManager& d, const auto& cb) { d.AddStar(3, cb); },
       [](const CollectablesData& c) { return c.star; }, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::WorkerThreads::JoinAll();
    std::filesystem::remove(dir / "v6_collectables.json");
    DataManager& d = Restart();
    std::optional<CollectablesData> got;
    c.change(d, [&](CollectablesData data) { got = data; });
    ASSERT_TRUE(got);
    EXPECT_EQ(c.field(*got), c.expected);
    CollectablesData stored;
    ASSERT_TRUE(engine::JsonRecord::FromJson(Read("v6_collectables.json"), stored));
    EXPECT_EQ(c.field(stored), c.expected);
  }
}

TEST_F(DataManagerTest, ExperienceIsReplacedAndAHeldCopyDoesNotChange) {
  DataManager& dm = DataManager::Instance();
  dm.UpdateExperience(300, nullptr);
  CollectablesData held;
  dm.UpdateExperience(500, [&](CollectablesData data) { held = data; });
  EXPECT_EQ(held.experience, 500);
  dm.AddCoins(40, nullptr);
  dm.UpdateBestScore(900, nullptr);
  EXPECT_EQ(held.coins, 10);
  EXPECT_EQ(held.bestScore, 0);
  dm.GetScore([](CollectablesData now) {
    EXPECT_EQ(now.coins, 50);
    EXPECT_EQ(now.bestScore, 900);
    EXPECT_EQ(now.experience, 500);
  });
}

// A callback may use its own model at once: no model holds its lock while a callback runs
// (a held lock would hang here).
TEST_F(DataManagerTest, CallbacksMayUseTheirOwnModelAgain) {
  DataManager& dm = DataManager::Instance();
  Init(dm);
  std::atomic<int> reentered{0};
  dm.GetUserModel().GetUserAsync([&](const DataManager::UserData&) {
    dm.GetUserModel().MoveToHome(0);
    ++reentered;
  });
  dm.GetHomeModel().GetHomeData(1, 0, [&](const DataManager::HomeData&) {
    dm.GetHomeModel().unlockSectionHome(1, 0, 0, [&] { ++reentered; });
  });
  dm.GetSectionModel().GetSectionsAvailablesData(
      1, 0, [&](const std::vector<DataManager::SectionData>&) {
        dm.GetSectionModel().RegisterEventTriggered(1, 0, 0, 0, "airBalloon_3");
        ++reentered;
      });
  dm.GetCountryModel().GetCountryData(2, [&](const std::optional<DataManager::CountryData>&) {
    dm.GetCountryModel().unLockCountry(2);
    ++reentered;
  });
  dm.GetCollectablesModel().GetCollectables([&](CollectablesData) {
    dm.GetCollectablesModel().AddCoins(1);
    ++reentered;
  });
  dm.GetCollectablesModel().ProcessTransaction(_02_Scripts::GameManager::Model::ModifyBuilder{},
                                               [&] {
                                                 dm.GetCollectablesModel().AddBones(1);
                                                 ++reentered;
                                               });
  engine::WorkerThreads::JoinAll();
  EXPECT_EQ(reentered.load(), 6);
}

// Reads on workers, changes on the calling thread, callbacks that call the models again: every
// record stays whole (ThreadSanitizer build) and no callback runs under a model's lock.
TEST_F(DataManagerTest, WorkersAndTheMainThreadShareTheModelsSafely) {
  DataManager& dm = DataManager::Instance();
  Init(dm);
  std::atomic<int> hundreds{0};
  std::atomic<int> nestedAnswers{0};
  for (int i = 0; i < 20; ++i) {
    dm.InitModelsData([&](int percent) {
      if (percent == 100) ++hundreds;
    });
    // A callback on a worker that uses the same models at once.
    dm.GetHome([&](const DataManager::HomeData&) {
      dm.GetUser([&](const DataManager::UserData&) { ++nestedAnswers; });
      dm.GetSections([&](const std::vector<DataManager::SectionData>&) { ++nestedAnswers; });
    });
    dm.GetLevelData(0, i % 10);
    dm.UpdateScoreLevel(0, 0, std::vector<int>{1, 0, 0}, i, 100 - i);
    dm.RegisterEventTriggered(0, 0, "airBalloon_1");
    dm.AddCoins(1, nullptr);
    (void)dm.GetSections();
    (void)dm.GetCurrentHomeData();
  }
  engine::WorkerThreads::JoinAll();
  EXPECT_EQ(hundreds.load(), 20);
  EXPECT_EQ(nestedAnswers.load(), 40);
  const auto level0 = dm.GetLevelData(0, 0);
  EXPECT_EQ(level0.countFailed, 20);
  EXPECT_EQ(level0.bestProgress, 19);
  EXPECT_EQ(level0.bestTime, 81);
  EXPECT_EQ(level0.eventsTriggered.size(), 20u);
  dm.GetScore([](CollectablesData data) { EXPECT_EQ(data.coins, 30); });
}

}  // namespace
}  // namespace zg::testing

// Start-up of the whole game against the real player data: the files of a first start, saves
// that are damaged, the energy charge of an unsettled level, and travelling to a country.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/data_manager.h"
#include "data/score_manager.h"
#include "data_fixture.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/core/reflect.h"
#include "shell/shell_fixture.h"

namespace zg::testing {
namespace {

using _02_Scripts::GameManager::DataManager;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;

class DataStartTest : public ShellTest {
 protected:
  std::string Read(const std::string& name) const {
    engine::WorkerThreads::JoinAll();
    std::ifstream in(dir / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir / name, std::ios::binary) << text;
  }
};

TEST_F(DataStartTest, FreshStartWritesEachFileWithItsInitialRecordAndOpensTheTutorial) {
  StartAndSettle();
  EXPECT_EQ(ActiveScene(), "Tutorial");
  EXPECT_EQ(Read("v6_user.json"), kUserJson);
  EXPECT_EQ(Read("v6_countries.json"), kCountriesJson);
  EXPECT_EQ(Read("v6_homes.json"), kHomesJson);
  EXPECT_EQ(Read("1_0_v6_sections.json"), SectionsJson(1));
  EXPECT_EQ(Read("v6_collectables.json"), kCollectablesJson);
  EXPECT_FALSE(std::filesystem::exists(dir / "0_0_v6_sections.json"));
  EXPECT_EQ(DataManager::Instance().GetCurrentCountry().idCountry, 1);
}

TEST_F(DataStartTest, DamagedSavesAreKeptAsideAndTheGameStartsOnItsInitialRecords) {
  struct Case {
    const char* file;
    std::string damaged;
    std::string initial;
  };
  const std::vector<Case> cases = {
      {"v6_user.json", R"({"countryIndex":2,"homeIn)", kUserJson},
      {"v6_countries.json", std::string("\x89PNG\r\n\x1a\n\0\0", 10), kCountriesJson},
      {"v6_homes.json", R"([{"idCountry":1}])", kHomesJson},
      {"1_0_v6_sections.json", R"({"sections":[{"idCountry":"1","levels":[]}]})", SectionsJson(1)},
      {"v6_collectables.json", R"({"coins":"many"})", kCollectablesJson},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Shutdown();
    Boot();
    PlayerPrefs::SetInt("tutorialComplete", 1);
    Write(c.file, c.damaged);
    LogCapture log;
    StartAndSettle();
    EXPECT_EQ(ActiveScene(), "country");
    EXPECT_EQ(gm->GetState(), Gamestate::PREGAME);
    EXPECT_TRUE(log.Contains(LogLevel::Error, (dir / c.file).string()));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(Read(std::string(c.file) + ".corrupt"), c.damaged);
    EXPECT_EQ(Read(c.file), c.initial);
    // And it plays on: the first level of the home opens and stores a result.
    gm->UpdateScoreLevel({1, 0, 0}, 40, 90);
    engine::WorkerThreads::JoinAll();
    EXPECT_EQ(gm->GetDataLevel().bestProgress, 40);
  }
}

TEST_F(DataStartTest, AStartChargesTheEnergyOfALevelLeftUnsettled) {
  PlayerPrefs::SetInt("takeHeart", 1);
  StartAndSettle();
  const auto* score = _02_Scripts::GameManager::ScoreManager::Instance();
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->GetEnergy(), 4);
  EXPECT_EQ(PlayerPrefs::GetInt("takeHeart", 7), 0);
  DataManager::CollectablesData stored;
  ASSERT_TRUE(engine::JsonRecord::FromJson(Read("v6_collectables.json"), stored));
  EXPECT_EQ(stored.paw, 4);
}

TEST_F(DataStartTest, TravellingReloadsThePlayerDataThenOpensTheNewHome) {
  PlayerPrefs::SetInt("tutorialComplete", 1);
  StartAndSettle();
  ASSERT_EQ(ActiveScene(), "country");
  gm->MoveToCountry(2);
  Settle();
  const DataManager& dm = DataManager::Instance();
  EXPECT_EQ(dm.GetCurrentCountry().idCountry, 2);
  EXPECT_EQ(dm.GetCurrentCountryDescription().GetName(), "Mexico");
  ASSERT_EQ(dm.GetSections().size(), 1u);
  EXPECT_EQ(dm.GetSections()[0].idCountry, 2);
  EXPECT_EQ(gm->GetState(), Gamestate::HOME);
  EXPECT_EQ(ActiveScene(), "country");
  EXPECT_EQ(gm->GetLevelDescriptor().GetScene(), "GravePath01-1");
  EXPECT_EQ(Read("v6_user.json"), R"({"countryIndex":2,"homeIndex":0,"name":"ZG"})");
}

}  // namespace
}  // namespace zg::testing

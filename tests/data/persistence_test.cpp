// Save files: what a fresh install writes, how empty, partial and damaged files are read, and
// that saves replace the whole file.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/collectables_model.h"
#include "data/country_model.h"
#include "data/data_manager.h"
#include "data/home_model.h"
#include "data/modify_builder.h"
#include "data/section_model.h"
#include "data/user_model.h"
#include "data_fixture.h"
#include "platform/base/log.h"
#include "platform/core/reflect.h"

namespace zg::testing {
namespace {

using namespace _02_Scripts::GameManager::Model;
using engine::JsonRecord;
using engine::LogCapture;
using engine::LogLevel;
using entities::CollectablesData;
using entities::Tables::Data::SectionData;
using entities::Tables::Data::UserData;

class PersistenceTest : public DataTest {};

// Loads one model the way the game first reads it and returns the record it then holds, as
// JSON.
struct ModelCase {
  const char* file;
  std::function<std::string()> load;
  std::string initial;
};

std::vector<ModelCase> ModelCases() {
  return {
      {"v6_user.json",
       [] {
         UserModel model;
         std::string got;
         model.GetUserAsync([&](const UserData& u) { got = JsonRecord::ToJson(u); });
         engine::WorkerThreads::JoinAll();
         return got;
       },
       kUserJson},
      {"v6_countries.json",
       [] {
         CountryModel model;
         return JsonRecord::ToJson(model.GetWorld());
       },
       kCountriesJson},
      {"v6_homes.json",
       [] {
         HomeModel model;
         model.Load();
         return model.LastText();
       },
       kHomesJson},
      {"1_0_v6_sections.json",
       [] {
         SectionModel model;
         model.SetContext(1, 0);
         std::string got;
         model.GetSectionsAvailablesData(1, 0, [&](std::vector<SectionData> sections) {
           entities::Tables::SectionStorage storage{std::move(sections)};
           got = JsonRecord::ToJson(storage);
         });
         engine::WorkerThreads::JoinAll();
         return got;
       },
       SectionsJson(1)},
      {"v6_collectables.json",
       [] {
         CollectablesModel model;
         std::string got;
         model.GetCollectables([&](CollectablesData d) { got = JsonRecord::ToJson(d); });
         return got;
       },
       kCollectablesJson},
  };
}

TEST_F(PersistenceTest, MissingEmptyOrBracesFileGivesTheInitialRecordAndWritesIt) {
  for (const auto& c : ModelCases()) {
    for (const char* before : {"(missing)", "", "{}"}) {
      SCOPED_TRACE(std::string(c.file) + " holding '" + before + "'");
      std::filesystem::remove(dir / c.file);
      if (std::string(before) != "(missing)") Write(c.file, before);
      LogCapture log;
      EXPECT_EQ(c.load(), c.initial);
      EXPECT_EQ(Read(c.file), c.initial);
      EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
  }
  // Nothing else is left in the folder: no temporary files, no copies.
  EXPECT_EQ(Files(),
            (std::vector<std::string>{"1_0_v6_sections.json", "v6_collectables.json",
                                      "v6_countries.json", "v6_homes.json", "v6_user.json"}));
}

TEST_F(PersistenceTest, MissingKeysGiveZeroValuesAndUnknownKeysAreIgnored) {
  const std::string partialUser = R"({"homeIndex":3,"nickname":"x"})";
  Write("v6_user.json", partialUser);
  UserModel users;
  UserData user{9, 9, "old"};
  users.GetUserAsync([&](const UserData& u) { user = u; });
  engine::WorkerThreads::JoinAll();
  EXPECT_EQ(user.countryIndex, 0);
  EXPECT_EQ(user.homeIndex, 3);
  EXPECT_EQ(user.name, "");
  EXPECT_EQ(Read("v6_user.json"), partialUser) << "a readable file is not rewritten by a load";

  // Inside lists too: a level record without bestTime or stars reads 0 and no stars.
  Write("1_0_v6_sections.json",
        R"({"sections":[{"idCountry":1,"idSection":0,"availabe":true,"levels":[{"idLevel":2}]}]})");
  SectionModel sections;
  sections.SetContext(1, 0);
  std::vector<SectionData> open;
  sections.GetSectionsAvailablesData(1, 0, [&](const std::vector<SectionData>& s) { open = s; });
  engine::WorkerThreads::JoinAll();
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].idHome, 0);
  ASSERT_EQ(open[0].levels.size(), 1u);
  EXPECT_EQ(open[0].levels[0].idLevel, 2);
  EXPECT_EQ(open[0].levels[0].bestTime, 0);
  EXPECT_TRUE(open[0].levels[0].stars.empty());
  EXPECT_FALSE(open[0].levels[0].available);
}

TEST_F(PersistenceTest, DamagedFileIsLoggedKeptAsideAndReplacedByTheInitialRecord) {
  struct Damage {
    const char* what;
    std::string text;
  };
  const std::vector<Damage> damages = {
      {"truncated JSON", R"({"countryIndex":1,"homeInd)"},
      {"binary garbage", std::string("\x00\xff\xfe\x01PK\x03\x04 garbage", 16)},
      {"an array where an object belongs", "[1,2,3]"},
      {"a bare value", "null"},
      // Each text below is damaged for every record: it holds a key of each with a bad value.
      {"wrong value types", R"({"countryIndex":"one","countries":5,"homes":"x","sections":true,)"
                            R"("star":"3"})"},
      {"a wrong type deep inside", R"({"name":7,"countries":[{"idCountry":0,"available":"yes"}],)"
                                   R"("homes":[{"idHome":[]}],"sections":[{"levels":{}}],)"
                                   R"("bestPosition":[1,2,3]})"},
  };
  for (const auto& c : ModelCases()) {
    for (const auto& damage : damages) {
      SCOPED_TRACE(std::string(c.file) + ": " + damage.what);
      std::filesystem::remove(dir / c.file);
      std::filesystem::remove(dir / (std::string(c.file) + ".corrupt"));
      Write(c.file, damage.text);
      LogCapture log;
      const std::string loaded = c.load();
      EXPECT_EQ(loaded, c.initial);
      EXPECT_EQ(Read(c.file), c.initial);
      EXPECT_EQ(Read(std::string(c.file) + ".corrupt"), damage.text) << "the damaged copy";
      EXPECT_EQ(log.Count(LogLevel::Error), 1);
      EXPECT_TRUE(log.Contains(LogLevel::Error, (dir / c.file).string()));
    }
  }
}

TEST_F(PersistenceTest, EachDamagedCopyIsKeptAndAnUnreadableFileToo) {
  Write("v6_user.json", "{broken");
  UserModel users;
  users.Load();
  Write("v6_user.json", "{broken again");
  users.Load();
  EXPECT_EQ(Read("v6_user.json.corrupt"), "{broken");
  EXPECT_EQ(Read("v6_user.json.corrupt.1"), "{broken again");

  // A folder in the file's place cannot be read; it is moved aside like a damaged file.
  std::filesystem::create_directories(dir / "v6_homes.json" / "inside");
  LogCapture log;
  HomeModel homes;
  homes.Load();
  EXPECT_EQ(Read("v6_homes.json"), kHomesJson);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "v6_homes.json.corrupt" / "inside"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, (dir / "v6_homes.json").string()));
}

TEST_F(PersistenceTest, SavingTwiceWritesTheSameWholeRecord) {
  UserModel users;
  users.MoveToCountry(2, nullptr);
  const std::string once = Read("v6_user.json");
  users.Save();
  users.Save();
  EXPECT_EQ(Read("v6_user.json"), once);
  EXPECT_EQ(once, R"({"countryIndex":2,"homeIndex":0,"name":"ZG"})");
  EXPECT_EQ(Files(), std::vector<std::string>{"v6_user.json"});
}

// The inside of SectionsJson(country): its one section.
std::string SectionOf(int country) {
  const std::string all = SectionsJson(country);
  const std::string head = R"({"sections":[)";
  return all.substr(head.size(), all.size() - head.size() - 2);
}

// Files that parse and fit their record but make no sense in the game: each is kept aside with
// one error naming it and the problem, and the game goes on with what is still consistent in it
// (or the initial record), written in its place. A sensible file is used as it is.
TEST_F(PersistenceTest, RecordsThatMakeNoSenseAreKeptAsideAndRebuilt) {
  const auto user = [] {
    auto& dm = _02_Scripts::GameManager::DataManager::Instance();
    dm.InitModelsData(nullptr);
    engine::WorkerThreads::JoinAll();
    return JsonRecord::ToJson(dm.GetUserData());
  };
  const auto sections = [] {
    SectionModel model;
    model.SetContext(1, 0);
    std::string got;
    model.GetSectionsAvailablesData(1, 0, [&](std::vector<SectionData> open) {
      entities::Tables::SectionStorage storage{std::move(open)};
      got = JsonRecord::ToJson(storage);
    });
    engine::WorkerThreads::JoinAll();
    return got;
  };
  const auto collectables = [] {
    CollectablesModel model;
    std::string got;
    model.GetCollectables([&](CollectablesData d) { got = JsonRecord::ToJson(d); });
    return got;
  };
  const std::string country2Open =
      R"({"countries":[{"idCountry":0,"available":false,"homesAvailables":[0]},)"
      R"({"idCountry":1,"available":true,"homesAvailables":[0]},)"
      R"({"idCountry":2,"available":true,"homesAvailables":[0]}]})";
  std::string finished = SectionOf(1);
  finished.replace(finished.find(R"("finished":false)"), 16, R"("finished":true)");
  // The facade's start: the player's country must be open, and its record is what is written.
  const auto world = [] {
    auto& dm = _02_Scripts::GameManager::DataManager::Instance();
    dm.InitModelsData(nullptr);
    engine::WorkerThreads::JoinAll();
    if (!dm.GetCurrentCountry().available) return std::string("the player's country is closed");
    return JsonRecord::ToJson(dm.GetCountryModel().GetWorld());
  };
  std::string startLocked = kCountriesJson;
  startLocked.replace(startLocked.find(R"("idCountry":1,"available":true)"), 30,
                      R"("idCountry":1,"available":false)");
  const std::string withoutStart =
      R"({"countries":[{"idCountry":0,"available":false,"homesAvailables":[0]},)"
      R"({"idCountry":2,"available":true,"homesAvailables":[0]}]})";
  const std::string otherSection =
      R"({"idCountry":1,"idHome":0,"idSection":1,"availabe":true,"levels":[]})";
  std::string section0Closed = SectionsJson(1);
  section0Closed.replace(section0Closed.find(R"("availabe":true)"), 15, R"("availabe":false)");
  std::string negativeBones = kCollectablesJson;
  negativeBones.replace(negativeBones.find(R"("bones":10)"), 10, R"("bones":-5)");
  std::string noBones = kCollectablesJson;
  noBones.replace(noBones.find(R"("bones":10)"), 10, R"("bones":0)");

  struct Case {
    const char* what;
    const char* file;
    std::string text;
    std::function<std::string()> load;
    std::string expected;  // the record used and written; text itself when it makes sense
    const char* problem;   // in the error line; nullptr when the file makes sense
    std::string countries = kCountriesJson;
  };
  const std::vector<Case> cases = {
      {"a country outside the world", "v6_user.json",
       R"({"countryIndex":7,"homeIndex":0,"name":"Rex"})", user,
       R"({"countryIndex":1,"homeIndex":0,"name":"Rex"})", "country 7 is not in the world"},
      {"a negative country", "v6_user.json", R"({"countryIndex":-1,"homeIndex":0,"name":"Rex"})",
       user, R"({"countryIndex":1,"homeIndex":0,"name":"Rex"})", "country -1 is not in the world"},
      {"a locked country", "v6_user.json", R"({"countryIndex":2,"homeIndex":0,"name":"Rex"})", user,
       R"({"countryIndex":1,"homeIndex":0,"name":"Rex"})", "country 2 is locked"},
      {"a home the country does not have", "v6_user.json",
       R"({"countryIndex":1,"homeIndex":3,"name":"Rex"})", user,
       R"({"countryIndex":1,"homeIndex":0,"name":"Rex"})", "country 1 has no home 3"},
      {"an open country", "v6_user.json", R"({"countryIndex":2,"homeIndex":0,"name":"Rex"})", user,
       R"({"countryIndex":2,"homeIndex":0,"name":"Rex"})", nullptr, country2Open},
      {"only another country's section", "1_0_v6_sections.json", SectionsJson(2), sections,
       SectionsJson(1), "1 section(s) of another country or home dropped"},
      {"another country's section beside its own", "1_0_v6_sections.json",
       R"({"sections":[)" + SectionOf(2) + "," + finished + "]}", sections,
       R"({"sections":[)" + finished + "]}", "1 section(s) of another country or home dropped"},
      {"negative level counts", "1_0_v6_sections.json",
       R"({"sections":[{"idCountry":1,"idHome":0,"idSection":0,"availabe":true,"levels":[)"
       R"({"idLevel":0,"available":true,"countStarted":-3,"countFailed":-2147483648,)"
       R"("bestTime":-7,"stars":[0,0,0]}]}]})",
       sections, SectionsJson(1), "3 negative level count(s) reset"},
      {"negative bones", "v6_collectables.json", negativeBones, collectables, noBones,
       "negative counts (bones -5) set to 0"},
      // The player stood in a country without a record, closed for ever, or (sections) in a home
      // that stored no level result, ever.
      {"no country at all", "v6_countries.json", R"({"countries":[]})", world, kCountriesJson,
       "no entry of country 0, 1, 2 (given its first entry)"},
      {"no start country", "v6_countries.json", withoutStart, world,
       withoutStart.substr(0, withoutStart.size() - 2) +
           R"(,{"idCountry":1,"available":true,"homesAvailables":[0]}]})",
       "no entry of country 1 (given its first entry)"},
      {"a locked start country", "v6_countries.json", startLocked, world, kCountriesJson,
       "the start country 1 is locked (opened again)"},
      {"no section at all", "1_0_v6_sections.json", R"({"sections":[]})", sections, SectionsJson(1),
       "no section at all"},
      {"no section 0", "1_0_v6_sections.json", R"({"sections":[)" + otherSection + "]}", sections,
       R"({"sections":[)" + SectionOf(1) + "," + otherSection + "]}",
       "no section 0 (given back, open)"},
      {"a closed section 0", "1_0_v6_sections.json", section0Closed, sections, SectionsJson(1),
       "section 0 is closed (opened again)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"v6_user.json", "v6_countries.json", "v6_homes.json",
                             "1_0_v6_sections.json", "v6_collectables.json"}) {
      std::filesystem::remove(dir / name);
      std::filesystem::remove(dir / (std::string(name) + ".corrupt"));
    }
    _02_Scripts::GameManager::DataManager::ResetInstance();
    Write("v6_countries.json", c.countries);
    Write(c.file, c.text);
    LogCapture log;
    const std::string loaded = c.load();
    if (c.problem == nullptr) {
      EXPECT_EQ(loaded, c.text);
      EXPECT_EQ(Read(c.file), c.text);
      EXPECT_FALSE(Exists(std::string(c.file) + ".corrupt"));
      EXPECT_EQ(log.Count(LogLevel::Error), 0);
      continue;
    }
    EXPECT_EQ(loaded, c.expected);
    EXPECT_EQ(Read(c.file), c.expected);
    EXPECT_EQ(Read(std::string(c.file) + ".corrupt"), c.text) << "the damaged copy";
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, (dir / c.file).string() + "' cannot be used: " + c.problem));
  }
}

// Counts at the top of the int range stay there: a pick-up, a purchase or another start of a
// level never wraps them round to a negative number that would then be saved.
TEST_F(PersistenceTest, CountsAtTheTopOfTheRangeStayThere) {
  std::string full = kCollectablesJson;
  full.replace(full.find(R"("star":0)"), 8, R"("star":2147483647)");
  full.replace(full.find(R"("bones":10)"), 10, R"("bones":2147483647)");
  full.replace(full.find(R"("coins":10)"), 10, R"("coins":2147483647)");
  Write("v6_collectables.json", full);
  {
    LogCapture log;
    CollectablesModel model;
    model.AddBones(1);
    model.AddStar(3);
    ModifyBuilder builder([&model](ModifyBuilder& b, const std::function<void()>& then) {
      model.ProcessTransaction(b, then);
    });
    builder.AddBones(INT_MAX).AddCoins(5).Execute(nullptr);
    CollectablesData now;
    model.GetCollectables([&](CollectablesData d) { now = d; });
    EXPECT_EQ(now.bones, INT_MAX);
    EXPECT_EQ(now.star, INT_MAX);
    EXPECT_EQ(now.coins, INT_MAX);
    EXPECT_EQ(Read("v6_collectables.json"), full);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
  }

  std::string sections = SectionsJson(1);
  sections.replace(sections.find(R"("countStarted":0)"), 16, R"("countStarted":2147483647)");
  Write("1_0_v6_sections.json", sections);
  SectionModel model;
  model.SetContext(1, 0);
  model.startPlayLevel(1, 0, 0, 0);
  model.failLevel(1, 0, 0, 0);
  EXPECT_NE(Read("1_0_v6_sections.json").find(R"("countStarted":2147483647)"), std::string::npos);
  EXPECT_NE(Read("1_0_v6_sections.json").find(R"("countFailed":1)"), std::string::npos);
}

}  // namespace
}  // namespace zg::testing

// The world table and the experience table as content files: the shipped files hold the game's
// built-in values, and a bad file is an error naming the file and the entry, with the built-in
// table used instead.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/content_tables.h"
#include "common/global_settings.h"
#include "data/levels_manager.h"
#include "platform/base/log.h"
#include "platform/core/assets.h"

namespace zg::_02_Scripts::GameManager {
namespace {

using Model::entities::Country;

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// A world as text, to compare two of them whole.
std::string Describe(const std::vector<Country>& world) {
  std::string out;
  for (const Country& c : world) {
    out += c.GetName() + " / " + c.GetHome().GetName() + " " + c.GetHome().GetScene() + "\n";
    for (const auto& s : c.GetHome().GetAllSections()) {
      out += "  " + s.GetName() + " " + s.GetScene() + "\n";
      for (const auto& l : s.GetAllLevels()) {
        out += "    " + std::to_string(l.GetId()) + " " + l.GetName() + " " + l.GetScene() + " " +
               std::to_string(l.GetStarsRequired()) + "\n";
      }
    }
  }
  return out;
}

class ContentTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("zg-tables-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "tables");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / "tables" / name) << text;
    return dir / "tables" / name;
  }
  std::filesystem::path dir;
};

TEST_F(ContentTablesTest, TheShippedTablesHoldTheBuiltInValues) {
  std::vector<Country> world;
  std::vector<std::string> errors;
  ASSERT_TRUE(
      Levels::ReadWorldTable(engine::Assets::Root() / "tables" / "world.json", world, errors))
      << Joined(errors);
  EXPECT_EQ(Describe(world), Describe(Levels::BuiltInWorld()));
  EXPECT_EQ(world.size(), 3u);

  std::vector<Home::LevelRequirements> rows;
  ASSERT_TRUE(Tables::Content::ReadExperienceTable(
      engine::Assets::Root() / "tables" / "experience.json", rows, errors))
      << Joined(errors);
  ASSERT_EQ(rows.size(), GlobalSettings::LevelRequirements.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].countryId, GlobalSettings::LevelRequirements[i].countryId);
    EXPECT_EQ(rows[i].levelId, GlobalSettings::LevelRequirements[i].levelId);
    EXPECT_EQ(rows[i].expirenceRequired, GlobalSettings::LevelRequirements[i].expirenceRequired);
  }
  EXPECT_EQ(&Tables::Content::ExperienceTable(), &Tables::Content::ExperienceTable());
  EXPECT_EQ(GlobalSettings::ExperienceRequired(1, 5), 25000);
}

TEST_F(ContentTablesTest, ABadWorldTableNamesTheFileAndTheEntry) {
  const std::string level =
      R"({"name": "Brazil", "home": {"name": "Ipanema", "scene": "country", "sections": [
          {"name": "Tree", "scene": "tree", "levels": [LEVEL]}]}})";
  auto world = [&](const std::string& levelText) {
    std::string text = level;
    text.replace(text.find("LEVEL"), 5, levelText);
    return R"({"countries": [)" + text + "]}";
  };
  struct Case {
    std::string text;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {"{\"countries\": [", {"world.json", "not valid JSON"}},
      {R"({"countries": []})", {"field 'countries': the world has no country"}},
      {R"({"contries": []})", {"world.json", "field 'contries': no such field"}},
      {world(R"({"id": 1, "name": "Level 1", "scene": "Brazil_Pre_01", "stars": 0})"),
       {"world.json", "field 'countries': item 0: field 'home': field 'sections': item 0",
        "field 'stars': no such field"}},
      {world(R"({"id": 1, "name": "Level 1", "scene": 7})"), {"field 'scene': expected a text"}},
      {world(R"({"id": 1, "name": "Level 1"})"),
       {"world.json': country 0 'Brazil', section 0, level 0: field 'scene'"}},
      {world(R"({"id": 1, "name": "Level 1", "scene": "../Start"})"),
       {"level 0: field 'scene': expected the name of a scene file"}},
      {world(R"({"id": 0, "name": "Level 1", "scene": "A"}, {"id": 2, "scene": "B"})"),
       {"level 0: field 'id'", "level 1: field 'name': a level needs a name"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<Country> read = Levels::BuiltInWorld();
    std::vector<std::string> errors;
    EXPECT_FALSE(Levels::ReadWorldTable(Write("world.json", c.text), read, errors));
    EXPECT_EQ(Describe(read), Describe(Levels::BuiltInWorld()));  // untouched
    for (const auto& m : c.messages) {
      EXPECT_NE(Joined(errors).find(m), std::string::npos) << "missing: " << m << "\n"
                                                           << Joined(errors);
    }
  }
}

TEST_F(ContentTablesTest, ABadExperienceTableNamesTheFileAndTheRow) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"rows": [{"countryId": 1, "levelId": 4, "expirenceRequired": "lots"}]})",
       "experience.json': field 'rows': item 0: field 'expirenceRequired': expected a whole "
       "number"},
      {R"({"rows": [{"countryId": 1, "levelId": 4}, {"countryId": 1, "levelId": -2}]})",
       "experience.json': field 'rows': item 1: countryId, levelId and expirenceRequired are 0"},
      {R"({"rows": [{"country": 1}]})", "field 'rows': item 0: field 'country': no such field"},
      {R"([1, 2])", "experience.json': expected an object"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    std::vector<Home::LevelRequirements> rows;
    std::vector<std::string> errors;
    EXPECT_FALSE(
        Tables::Content::ReadExperienceTable(Write("experience.json", text), rows, errors));
    EXPECT_TRUE(rows.empty());
    EXPECT_NE(Joined(errors).find(message), std::string::npos) << Joined(errors);
  }
}

TEST_F(ContentTablesTest, TheGameUsesTheBuiltInWorldWhenTheFileIsBad) {
  Write("world.json", R"({"countries": [{"name": ""}]})");
  const auto previous = engine::Assets::Root();
  engine::Assets::SetRoot(dir);
  engine::LogCapture capture;
  const Levels::LevelsManager levels;
  engine::Assets::SetRoot(previous);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "country 0 '': field 'name'"));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "using the built-in one"));
  EXPECT_EQ(Describe(levels.GetCountries()), Describe(Levels::BuiltInWorld()));
}

}  // namespace
}  // namespace zg::_02_Scripts::GameManager

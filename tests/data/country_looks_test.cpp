// The countries' looks table: the shipped file gives Chile and Mexico looks whose sprites,
// backdrops and songs exist, and leaves Brazil plain; a bad file names the entry and the field;
// setting a look sets the world sprites' look.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/country_looks.h"
#include "platform/core/assets.h"
#include "platform/rendering/sprite.h"

namespace zg::_02_Scripts::GameManager::Tables::Content {
namespace {

TEST(CountryLooksTest, TheShippedLooksNameThingsThatExist) {
  std::vector<CountryLook> looks;
  std::vector<std::string> errors;
  ASSERT_TRUE(ReadLooksTable(engine::Assets::Root() / "tables" / "looks.json", looks, errors))
      << (errors.empty() ? "" : errors.front());
  ASSERT_EQ(CountryLooks().size(), looks.size());
  EXPECT_NE(LookOfCountry(0), nullptr) << "Chile";
  EXPECT_NE(LookOfCountry(2), nullptr) << "Mexico";
  EXPECT_EQ(LookOfCountry(1), nullptr) << "Brazil is the plain look";
  for (const CountryLook& look : looks) {
    SCOPED_TRACE(look.sprites.name);
    EXPECT_FALSE(look.sky.empty());
    EXPECT_TRUE(engine::Assets::TemplateExists(look.backdrop)) << look.backdrop;
    EXPECT_TRUE(std::filesystem::is_regular_file(engine::Assets::Root() / "sounds" /
                                                 (look.music + ".json")))
        << look.music;
    EXPECT_FALSE(look.sprites.variants.empty());
    for (const auto& [from, to] : look.sprites.variants) {
      EXPECT_TRUE(engine::Sprites::Exists(from)) << from;
      EXPECT_TRUE(engine::Sprites::Exists(to)) << to;
    }
  }
}

TEST(CountryLooksTest, BadFilesNameTheEntryAndTheField) {
  const auto file =
      std::filesystem::temp_directory_path() / ("zg-looks-" + std::to_string(::getpid()) + ".json");
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {R"({"looks": [{"country": 0, "name": "A", "skies": "#000000"}]})",
       "look 0: field 'skies': unknown field"},
      {R"({"looks": [{"name": "A"}]})", "look 0: field 'country': missing"},
      {R"({"looks": [{"country": 0}]})", "look 0: field 'name': missing"},
      {R"({"looks": [{"country": -1, "name": "A"}]})", "look 0: field 'country': expected"},
      {R"({"looks": [{"country": 0, "name": "A", "sky": "blue"}]})", "field 'sky': expected"},
      {R"({"looks": [{"country": 0, "name": "A", "palette": {"#123456": "red"}}]})",
       "field 'palette': '#123456': expected"},
      {R"({"looks": [{"country": 0, "name": "A", "variants": {"Grass": "../x"}}]})",
       "field 'variants': 'Grass': expected a sprite name"},
      {R"({"looks": [{"country": 0, "name": "A", "backdrop": 3}]})",
       "field 'backdrop': expected a file name"},
      {R"({"looks": {}})", "field 'looks': expected a list"},
      {R"({"looks": [], "extra": 1})", "field 'extra': unknown field"},
      {R"({"looks": [)", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::ofstream(file) << c.text;
    std::vector<CountryLook> looks{CountryLook{}};
    std::vector<std::string> errors;
    EXPECT_FALSE(ReadLooksTable(file, looks, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find(c.error), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find(file.string()), std::string::npos) << errors.front();
    EXPECT_EQ(looks.size(), 1u) << "a bad file leaves the looks as they were";
  }
  std::filesystem::remove(file);
}

TEST(CountryLooksTest, SettingALookSetsTheSpritesLook) {
  const CountryLook* mexico = LookOfCountry(2);
  ASSERT_NE(mexico, nullptr);
  SetCurrentLook(mexico);
  ASSERT_NE(CurrentLook(), nullptr);
  EXPECT_EQ(CurrentLook()->country, 2);
  EXPECT_EQ(engine::Sprites::LookName(), mexico->sprites.name);
  SetCurrentLook(nullptr);
  EXPECT_EQ(CurrentLook(), nullptr);
  EXPECT_EQ(engine::Sprites::LookName(), "");
}

}  // namespace
}  // namespace zg::_02_Scripts::GameManager::Tables::Content

// Save files, the preferences file and country records that are damaged in ways a parse error
// does not cover: numbers outside what their field (or any double) holds, far too many keys,
// files far too large.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/collectables_model.h"
#include "data/country_so.h"
#include "data_fixture.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/core/assets.h"
#include "platform/core/reflect.h"

namespace zg::testing {
namespace {

using namespace _02_Scripts::GameManager::Model;
using engine::JsonRecord;
using engine::LogCapture;
using engine::LogLevel;
using entities::CollectablesData;

class DamagedReadsTest : public DataTest {};

// An object of `count` keys "k0", "k1", ... after the given members ("" for none).
std::string ManyKeys(const std::string& first, int count) {
  std::string text = "{" + first;
  for (int i = 0; i < count; ++i) {
    if (i > 0 || !first.empty()) text += ',';
    text += "\"k" + std::to_string(i) + "\":" + std::to_string(i);
  }
  return text + "}";
}

std::string LoadCollectables() {
  CollectablesModel model;
  std::string got;
  model.GetCollectables([&](CollectablesData d) { got = JsonRecord::ToJson(d); });
  return got;
}

TEST_F(DamagedReadsTest, ASaveWithANumberOutsideItsFieldIsKeptAsideAsDamage) {
  // 1e300 read into an integer was undefined; 3e9 and 2^31 wrapped round to negative bones;
  // 1e400, more than a double holds, ended the game.
  struct Case {
    const char* bones;
    const char* logged;
  };
  const Case cases[] = {
      {"1e300", "field 'bones': out of range"},
      {"3000000000", "field 'bones': out of range"},
      {"2147483648", "field 'bones': out of range"},
      {"-1e19", "field 'bones': out of range"},
      {"1e400", "line 1, column 24: a number too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bones);
    const std::string damaged = std::string(R"({"star":0,"bones":)") + c.bones + "}";
    Write("v6_collectables.json", damaged);
    LogCapture log;
    EXPECT_EQ(LoadCollectables(), kCollectablesJson);
    EXPECT_EQ(Read("v6_collectables.json"), kCollectablesJson);
    EXPECT_EQ(Read("v6_collectables.json.corrupt"), damaged);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
    std::filesystem::remove(dir / "v6_collectables.json.corrupt");
  }
  Write("v6_collectables.json", R"({"bones":2147483647})");
  EXPECT_NE(LoadCollectables().find(R"("bones":2147483647)"), std::string::npos);
}

// 200,000 keys (3 MB) hung the start for more than ten minutes with nothing in the log. Larger
// than a save may be, the file is now damage at once; a file of many keys within the limit is
// read in linear time.
TEST_F(DamagedReadsTest, ASaveFileTooLargeIsKeptAsideAndOneOfManyKeysWithinTheLimitIsRead) {
  const std::string huge = ManyKeys("", 200000);
  ASSERT_GT(huge.size(), engine::kMaxSaveFileBytes);
  Write("v6_collectables.json", huge);
  LogCapture log;
  EXPECT_EQ(LoadCollectables(), kCollectablesJson);
  EXPECT_TRUE(Read("v6_collectables.json.corrupt") == huge) << "the damaged copy";
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "larger than " + std::to_string(engine::kMaxSaveFileBytes) + " bytes"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, (dir / "v6_collectables.json").string()));

  std::filesystem::remove(dir / "v6_collectables.json.corrupt");
  const std::string many = ManyKeys(R"("bones":77)", 15000);
  ASSERT_LT(many.size(), engine::kMaxSaveFileBytes);
  Write("v6_collectables.json", many);
  EXPECT_NE(LoadCollectables().find(R"("bones":77)"), std::string::npos);
  EXPECT_FALSE(Exists("v6_collectables.json.corrupt"));
}

TEST_F(DamagedReadsTest, APreferencesFileTooLargeIsKeptAsideAndOneOfManyKeysIsKeptWhole) {
  const std::filesystem::path prefs = dir / "prefs.json";
  const std::string huge = ManyKeys("", 200000);
  Write("prefs.json", huge);
  {
    LogCapture log;
    engine::PlayerPrefs::Load(prefs);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("k0"));
    EXPECT_TRUE(Read("prefs.json.corrupt") == huge) << "the damaged copy";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Preferences file '" + prefs.string()));
  }

  // Within the limit, every key is read and written back in its order, as the library writes it.
  const std::string many = ManyKeys("", 15000);
  Write("prefs.json", many);
  engine::PlayerPrefs::Load(prefs);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("k14999", -1), 14999);
  engine::PlayerPrefs::SetInt("added", 1);
  std::string expected = "{\n";
  for (int i = 0; i < 15000; ++i) {
    expected += "  \"k" + std::to_string(i) + "\": " + std::to_string(i) + ",\n";
  }
  expected += "  \"added\": 1\n}\n";
  EXPECT_EQ(Read("prefs.json"), expected);

  Write("prefs.json", R"({"k": 1e400})");
  LogCapture log;
  engine::PlayerPrefs::Load(prefs);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "number overflow"));
  EXPECT_TRUE(Exists("prefs.json.corrupt.1"));
}

TEST_F(DamagedReadsTest, ACountryRecordWithAHugeNumberLeavesAnEmptyPresentation) {
  const std::filesystem::path previousRoot = engine::Assets::Root();
  engine::Assets::SetRoot(dir);
  std::filesystem::create_directories(dir / "countries");
  std::ofstream(dir / "countries" / "Huge.json") << R"({"name": "Huge", "x": 1e400})";
  LogCapture log;
  CountrySO record;
  std::string err;
  EXPECT_TRUE(engine::JsonCodec<CountrySO>::Read(engine::Json("Huge"), record, {}, err));
  EXPECT_FALSE(record.countryMap);
  EXPECT_TRUE(log.Contains(LogLevel::Error, (dir / "countries" / "Huge.json").string() +
                                                "': line 1, column 28: a number too large"));
  engine::Assets::SetRoot(previousRoot);
}

}  // namespace
}  // namespace zg::testing

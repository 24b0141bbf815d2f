// Tests for the remote live settings: built-in values, what the service delivers, and when the
// values are read again.
#include "shell/live_settings_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/global_settings.h"
#include "platform/services/remote_settings.h"

namespace zg::_10_Modules::Settings {
namespace {

namespace fs = std::filesystem;
using _02_Scripts::GameManager::GlobalSettings;
using engine::RemoteSettings;
using Strings = std::vector<std::string>;

class LiveSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    file_ = fs::temp_directory_path() /
            ("zg-live-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".json");
    RemoteSettings::Reset();
    RemoteSettings::SetFile(file_);
    GlobalSettings::RUNNER_INIT_LEVEL = 0;
  }
  void TearDown() override {
    RemoteSettings::Reset();
    GlobalSettings::RUNNER_INIT_LEVEL = 0;
    std::error_code ignored;
    fs::remove(file_, ignored);
  }
  void Remote(const std::string& json) const { std::ofstream(file_) << json; }

 private:
  fs::path file_;
};

TEST_F(LiveSettingsTest, WithNoRemoteDataTheBuiltInValuesStay) {
  LiveSettingsManager live;
  EXPECT_EQ(live.tab_sales, (Strings{"50c_1000b_10m_c", "150c_20000b_15m_c"}));
  EXPECT_EQ(live.tab_bones, (Strings{"10000b_c", "23000b_c", "50000b_c", "120000b_c"}));
  EXPECT_EQ(live.tab_coins, (Strings{"100c_c", "220c_c", "500c_c", "1500c_c", "3200c_c"}));
  EXPECT_EQ(live.tab_free,
            (Strings{"200b_vrw", "2c_vrw", "2m_vrw", "200b_vrw", "3c_vtw", "3c_vfb", "3c_vinst"}));
  EXPECT_EQ(live.tab_powerUPS, (Strings{"1m_vrw", "3m_1000soft", "5m_80hard"}));
  EXPECT_EQ(live.config_images_bones, (Strings{"50", "100", "500", "1000"}));
  EXPECT_EQ(live.config_images_coins, (Strings{"50", "100", "500", "1000"}));
  EXPECT_EQ(live.androidSale, "150_vuskacoins");
  EXPECT_EQ(live.IOSSale, "500_zoblecoins");
  // The bools and floats follow the service even when it has nothing.
  EXPECT_FALSE(live.hasInterstitial);
  EXPECT_FALSE(live.hasHomeBanner);
  EXPECT_EQ(live.enemyDanger, 0.0f);
  EXPECT_EQ(live.dogHealth, 0.0f);
  EXPECT_EQ(live.secondsByLevel, 300);
  EXPECT_EQ(live.bonesByLevel, 50);
  EXPECT_EQ(live.runnerInitLevel, 0);
  EXPECT_EQ(GlobalSettings::RUNNER_INIT_LEVEL, 0);
}

TEST_F(LiveSettingsTest, RemoteValuesReplaceTheBuiltInOnes) {
  Remote(R"({
    "hasInterstitial": true, "hasHomeBanner": true, "enemyDanger": 12.5, "dogHealth": 80,
    "secondsRequired": 0, "bonesRequired": 120, "runnerInitLevel": 4,
    "tab_sales_ANDROID": "x,,y,", "tab_bones_ANDROID": "20000b_c,45000b_c",
    "tab_coins_ANDROID": "", "tab_free_ANDROID": "2c_vrw",
    "tab_powerUP_ANDROID": ",", "config_images_bones": " 1, 2 "
  })");
  LiveSettingsManager live;
  EXPECT_TRUE(live.hasInterstitial);
  EXPECT_TRUE(live.hasHomeBanner);
  EXPECT_FLOAT_EQ(live.enemyDanger, 12.5f);
  EXPECT_FLOAT_EQ(live.dogHealth, 80.0f);
  EXPECT_EQ(live.secondsByLevel, 300);  // 0 counts as absent
  EXPECT_EQ(live.bonesByLevel, 120);
  EXPECT_EQ(GlobalSettings::RUNNER_INIT_LEVEL, 4);
  EXPECT_EQ(live.runnerInitLevel, 0);
  // Split at every comma: no trimming, empty pieces kept; an empty text keeps the list.
  EXPECT_EQ(live.tab_sales, (Strings{"x", "", "y", ""}));
  EXPECT_EQ(live.tab_bones, (Strings{"20000b_c", "45000b_c"}));
  EXPECT_EQ(live.tab_coins, (Strings{"100c_c", "220c_c", "500c_c", "1500c_c", "3200c_c"}));
  EXPECT_EQ(live.tab_free, (Strings{"2c_vrw"}));
  EXPECT_EQ(live.tab_powerUPS, (Strings{"", ""}));
  EXPECT_EQ(live.config_images_bones, (Strings{" 1", " 2 "}));
  EXPECT_EQ(live.config_images_coins, (Strings{"50", "100", "500", "1000"}));
}

TEST_F(LiveSettingsTest, RunnerInitLevelKeepsItsValueWhenAbsentOrMistyped) {
  GlobalSettings::RUNNER_INIT_LEVEL = 3;
  { LiveSettingsManager live; }
  EXPECT_EQ(GlobalSettings::RUNNER_INIT_LEVEL, 3);
  Remote(R"({"runnerInitLevel": "4", "bonesRequired": 7.5})");
  RemoteSettings::SetFile(RemoteSettings::File());  // read the file afresh
  LiveSettingsManager live;
  EXPECT_EQ(GlobalSettings::RUNNER_INIT_LEVEL, 3);
  EXPECT_EQ(live.bonesByLevel, 50);
}

TEST_F(LiveSettingsTest, ReadsAgainOnlyAfterAFetchWithChanges) {
  struct Case {
    bool fromServer;
    bool changed;
    int response;
    bool reads;
  };
  const Case cases[] = {
      {true, true, 200, true},    {true, false, 200, false}, {false, true, 404, false},
      {false, false, 500, false}, {true, true, 304, false},
  };
  Remote(R"({"tab_bones_ANDROID": "a,b"})");
  LiveSettingsManager live;
  for (const Case& c : cases) {
    live.tab_bones = {"changed here"};
    live.RemoteUpdate(c.fromServer, c.changed, c.response);
    const Strings expected = c.reads ? Strings{"a", "b"} : Strings{"changed here"};
    EXPECT_EQ(live.tab_bones, expected) << c.response;
  }
}

TEST_F(LiveSettingsTest, FollowsTheServicesNotifications) {
  LiveSettingsManager live;
  EXPECT_EQ(live.bonesByLevel, 50);
  Remote(R"({"bonesRequired": 75, "tab_coins_ANDROID": "9c_c"})");
  RemoteSettings::Fetch();
  EXPECT_EQ(live.bonesByLevel, 75);
  EXPECT_EQ(live.tab_coins, (Strings{"9c_c"}));

  // A broken file changes nothing.
  Remote("{ broken");
  RemoteSettings::Fetch();
  EXPECT_EQ(live.bonesByLevel, 75);

  // A manager that is gone is no longer called.
  auto gone = std::make_unique<LiveSettingsManager>();
  gone.reset();
  Remote(R"({"bonesRequired": 76})");
  RemoteSettings::Fetch();
  EXPECT_EQ(live.bonesByLevel, 76);
}

TEST(LiveSettingsSplitTest, SplitsAtEveryComma) {
  struct Case {
    const char* text;
    Strings pieces;
  };
  const Case cases[] = {
      {"a", {"a"}}, {"a,b", {"a", "b"}}, {",a,", {"", "a", ""}}, {"a, b", {"a", " b"}}, {"", {""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LiveSettingsManager::SplitAtCommas(c.text), c.pieces) << c.text;
  }
}

}  // namespace
}  // namespace zg::_10_Modules::Settings

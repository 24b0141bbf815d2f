// A data folder of each test's own, an empty preference store, a fixed wall clock and culture,
// and a fresh data facade. Helpers read and write the save files as text.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/data_manager.h"
#include "platform/base/culture.h"
#include "platform/base/files.h"
#include "platform/base/prefs.h"
#include "platform/base/threads.h"
#include "support/temp_data_folder.h"

namespace zg::testing {

class DataTest : public ::testing::Test {
 protected:
  using Clock = std::chrono::system_clock;

  void SetUp() override {
    folder_.emplace("data");
    dir = folder_->path();
    engine::Culture::SetCulture("en-US");
    engine::Culture::SetTimeZone("UTC");
    engine::Clock::SetForTests(start);
    _02_Scripts::GameManager::DataManager::ResetInstance();
  }

  void TearDown() override {
    engine::WorkerThreads::JoinAll();
    _02_Scripts::GameManager::DataManager::ResetInstance();
    engine::Clock::SetForTests(std::nullopt);
    engine::Culture::SetTimeZone("");
    engine::Culture::SetCulture("");
    folder_.reset();
  }

  // The helpers below first wait for the worker threads, the save-file writer among them, so
  // they see the disk as the game left it.
  std::string Read(const std::string& name) const {
    engine::WorkerThreads::JoinAll();
    std::ifstream in(dir / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void Write(const std::string& name, const std::string& text) const {
    engine::WorkerThreads::JoinAll();
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  bool Exists(const std::string& name) const {
    engine::WorkerThreads::JoinAll();
    return std::filesystem::exists(dir / name);
  }
  // Names of the files in the folder, sorted.
  std::vector<std::string> Files() const {
    engine::WorkerThreads::JoinAll();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // The facade as at the next start of the game: the files are read afresh.
  _02_Scripts::GameManager::DataManager& Restart() {
    engine::WorkerThreads::JoinAll();
    _02_Scripts::GameManager::DataManager::ResetInstance();
    return _02_Scripts::GameManager::DataManager::Instance();
  }

  // InitModelsData to the end; returns the reports in order.
  std::vector<int> Init(_02_Scripts::GameManager::DataManager& dm) {
    std::mutex mutex;
    std::vector<int> reports;
    dm.InitModelsData([&](int percent) {
      std::lock_guard lock(mutex);
      reports.push_back(percent);
    });
    engine::WorkerThreads::JoinAll();
    return reports;
  }

  // A moment far from daylight-saving changes, on a whole second.
  const Clock::time_point start =
      std::chrono::sys_days{std::chrono::year{2026} / 3 / 10} + std::chrono::hours{12};
  std::filesystem::path dir;

 private:
  std::optional<TempDataFolder> folder_;
};

// Fresh-install texts of the save files.
inline const std::string kUserJson = R"({"countryIndex":1,"homeIndex":0,"name":"ZG"})";
inline const std::string kCountriesJson =
    R"({"countries":[{"idCountry":0,"available":false,"homesAvailables":[0]},)"
    R"({"idCountry":1,"available":true,"homesAvailables":[0]},)"
    R"({"idCountry":2,"available":false,"homesAvailables":[0]}]})";
inline const std::string kHomesJson =
    R"({"homes":[{"idCountry":1,"idHome":0,"available":true,"sectionsAvailables":[0]}]})";
inline const std::string kOpenedLevel0Json =
    R"({"idLevel":0,"available":true,"bestResult_at":"","firstPlayed_at":"","lastPlayed_at":"",)"
    R"("bestTimeFinished_at":"","mode":"","countStarted":0,"countFinished":0,"countFailed":0,)"
    R"("bestTime":-1,"stars":[0,0,0],"finished":false,"bestProgress":0,"eventsTriggered":[]})";
inline std::string SectionsJson(int country) {
  return R"({"sections":[{"idCountry":)" + std::to_string(country) +
         R"(,"idHome":0,"idSection":0,"availabe":true,"levels":[)" + kOpenedLevel0Json + "]}]}";
}
inline const std::string kCollectablesJson =
    R"({"star":0,"stamina":100,"bones":10,"coins":10,"paw":5,"airBalloons":0,"velocity":0,)"
    R"("invincibility":0,"magnet":5,"experience":0,"bestScore":0,)"
    R"("bestPosition":{"x":0.0,"y":0.0,"z":0.0},"level":0})";

}  // namespace zg::testing

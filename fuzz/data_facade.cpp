// The save files read by the game's models through the data facade, as at a start of the game.
// The input is a data folder written as text: each file starts with a line "=== NAME", NAME one
// of the save files below (any other name is ignored, so nothing is written outside the folder),
// and holds the lines up to the next such line. The facade then starts (InitModelsData must
// report 100 exactly once, whatever the files hold) and what it holds must make sense in the
// game, as a record that does not is damage replaced by one the game can stand on: the player's
// country is an open country of the world, the open sections are those of the player's home,
// and no count is negative. A level result and a few pick-ups are then stored (the result must
// be kept; a coin is spent though the player may have none, which must be refused then and only
// then), and everything is written. A second start on what the first one left must find no
// damage and make the same sense: what the game saves it can load again.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_manager.h"
#include "fuzz_support.h"
#include "platform/base/culture.h"
#include "platform/base/prefs.h"

namespace {

namespace fs = std::filesystem;
using zg::_02_Scripts::GameManager::DataManager;

constexpr std::string_view kSaveFiles[] = {
    "v6_user.json", "v6_countries.json",    "v6_homes.json",        "v6_collectables.json",
    "tasks.json",   "0_0_v6_sections.json", "1_0_v6_sections.json", "2_0_v6_sections.json",
};
constexpr std::string_view kMarker = "=== ";

bool IsSaveFile(std::string_view name) {
  for (const std::string_view known : kSaveFiles) {
    if (name == known) return true;
  }
  return false;
}

// Writes the files the input holds into the data folder.
void WriteFolder(std::string_view text) {
  std::string name;
  std::string content;
  const auto flush = [&] {
    if (IsSaveFile(name)) zg::fuzz::Scratch::Write(name, content);
  };
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.substr(0, kMarker.size()) == kMarker) {
      flush();
      name = line.substr(kMarker.size());
      content.clear();
    } else {
      if (!content.empty()) content += '\n';
      content += line;
    }
  }
  flush();
}

int DamagedCopies() {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(zg::fuzz::Scratch::Folder())) {
    if (entry.path().filename().string().find(".corrupt") != std::string::npos) ++count;
  }
  return count;
}

// One start of the game's data: a new facade reads the folder.
DataManager& Start() {
  zg::engine::WorkerThreads::JoinAll();
  DataManager::ResetInstance();
  DataManager::FreeReplacedInstances();
  DataManager& data = DataManager::Instance();
  int hundreds = 0;
  data.InitModelsData([&hundreds](int percent) { hundreds += percent == 100 ? 1 : 0; });
  zg::engine::WorkerThreads::JoinAll();
  if (hundreds != 1) std::abort();
  return data;
}

// What the facade holds after a start makes sense in the game.
void CheckSense(DataManager& data) {
  const auto user = data.GetUserData();
  const int countries = static_cast<int>(data.GetCountriesDescription().size());
  if (user.countryIndex < 0 || user.countryIndex >= countries) std::abort();
  if (!data.GetCurrentCountry().available) std::abort();
  const auto home = data.GetCurrentHomeData();
  if (home.idCountry != user.countryIndex || home.idHome != user.homeIndex) std::abort();
  for (const auto& section : data.GetSections()) {
    if (section.idCountry != home.idCountry || section.idHome != home.idHome) std::abort();
  }
  bool negative = false;
  data.GetScore([&negative](const DataManager::CollectablesData& held) {
    for (const int count : {held.star, held.stamina, held.bones, held.coins, held.paw,
                            held.airBalloons, held.velocity, held.invincibility, held.magnet}) {
      negative = negative || count < 0;
    }
  });
  if (negative) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zg::engine;
  static const bool once = [] {
    zg::fuzz::Scratch::Folder();
    Culture::SetCulture("en-US");
    Culture::SetTimeZone("UTC");
    Clock::SetForTests(std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000)));
    return true;
  }();
  (void)once;
  WriteFolder(zg::fuzz::Text(data, size));
  PlayerPrefs::Load(zg::fuzz::Scratch::Folder() / "prefs.json");

  DataManager& first = Start();
  CheckSense(first);
  (void)first.GetLevelData(0, 0);
  first.UpdateScoreLevel(0, 0, std::vector<int>{1, 1, 1}, 100, 42);
  WorkerThreads::JoinAll();
  if (first.GetLevelData(0, 0).stars != std::vector<int>{1, 1, 1}) std::abort();
  first.RegisterEventTriggered(0, 0, "airBalloon_1");
  first.AddBones(10, nullptr);
  first.AddStar(3, nullptr);
  int coins = 0;
  first.GetScore([&coins](const DataManager::CollectablesData& held) { coins = held.coins; });
  if (first.UseCoins(1, nullptr) != (coins >= 1)) std::abort();
  const int damaged = DamagedCopies();

  CheckSense(Start());
  if (DamagedCopies() != damaged) std::abort();

  DataManager::ResetInstance();
  zg::fuzz::Scratch::Reset();
  DataManager::FreeReplacedInstances();
  return 0;
}

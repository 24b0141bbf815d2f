// The single facade through which the game reads and changes the player's data. It is created
// on first use and lives for the whole run.
//
// The persistent models behind it arrive with the data work. Until then it answers like a
// fresh install whose steps finish at once: initialisation reports its progress from a worker
// thread, a country move completes at once, and the level queries give empty descriptions and
// newly opened level records.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/level.h"
#include "data/level_data.h"

namespace zg::_02_Scripts::GameManager {

class DataManager {
 public:
  static DataManager& Instance();

  DataManager(const DataManager&) = delete;
  DataManager& operator=(const DataManager&) = delete;

  // Loads the player's position and records, reporting progress in percent (0 to 100) from
  // worker threads; 100 is reported exactly once, last.
  void InitModelsData(std::function<void(int)> progress);
  // Moves the player to a country (opening it first when needed), then runs callback.
  void MoveToCountry(int index, std::function<void()> callback);
  // The scene of level l of section s of the current home.
  std::string GetLevelSceneName(int s, int l) const;
  // The static description of level l of section s of the current home.
  Model::entities::Level GetLevelDescription(int s, int l) const;
  // The saved progress of that level; a level without a record gets a newly opened one.
  Model::entities::Tables::Data::LevelData GetLevelData(int s, int l);
  // Stores a level result.
  void UpdateScoreLevel(int s, int l, const std::vector<int>& stars, std::optional<int> score = {},
                        std::optional<int> time = {});
  bool IsTutorial() const { return false; }

 private:
  DataManager() = default;
};

}  // namespace zg::_02_Scripts::GameManager

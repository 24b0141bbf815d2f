// The world of the game: three countries, one home each, one section per home, and the levels
// of each section in order with their scenes. It is read from assets/tables/world.json; the
// built-in copy is used when that file is missing or bad (each problem logged).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/world_entities.h"

namespace zg::_02_Scripts::GameManager::Levels {

// The world as built into the game (the same as the shipped table).
std::vector<Model::entities::Country> BuiltInWorld();
// Reads and checks a world table; false with errors (naming the file and the entry) when bad.
bool ReadWorldTable(const std::filesystem::path& file, std::vector<Model::entities::Country>& world,
                    std::vector<std::string>& errors);

class LevelsDescriptor {
 public:
  LevelsDescriptor();
  virtual ~LevelsDescriptor() = default;

 protected:
  std::vector<Model::entities::Country> world;
};

class LevelsManager : public LevelsDescriptor {
 public:
  const std::vector<Model::entities::Country>& GetCountries() const { return world; }
  // The country at that position; an empty one (with a warning) outside the world.
  const Model::entities::Country& GetCountry(int index) const;
};

}  // namespace zg::_02_Scripts::GameManager::Levels

// The world built into the game: three countries, one home each, one section per home, and the
// levels of each section in order with their scenes.
#pragma once

#include <vector>

#include "data/world_entities.h"

namespace zg::_02_Scripts::GameManager::Levels {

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

// One level of the world description: its name, scene, display number and the stars shown as
// required on its card.
#pragma once

#include <string>

#include "data/basic_entity.h"

namespace zg::_02_Scripts::GameManager::Model::entities {

class Level : public lib::BasicEntity {
 public:
  Level() = default;
  Level(int levelId, std::string levelName, std::string levelScene, int starRequired)
      : BasicEntity(std::move(levelName), std::move(levelScene)),
        id(levelId),
        _starRequired(starRequired) {}

  int GetId() const { return id; }
  int GetStarsRequired() const { return _starRequired; }

  int id = 0;  // the level's number counted from 1 (display and analytics)
  int _starRequired = 0;
};

}  // namespace zg::_02_Scripts::GameManager::Model::entities

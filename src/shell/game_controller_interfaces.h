// The views of the game manager that the home screen uses.
#pragma once

#include <functional>

#include "common/enums.h"
#include "data/level_data.h"

namespace zg {

class IHomeGameController {
 public:
  virtual ~IHomeGameController() = default;
  virtual _02_Scripts::General::Gamestate GetState() const = 0;
  virtual void SetState(_02_Scripts::General::Gamestate state) = 0;
  virtual void LoadWorld(int fromIndexCountry) = 0;
  virtual void LoadMainScene(bool hasCurtain) = 0;
};

class ISectionGameController {
 public:
  virtual ~ISectionGameController() = default;
  virtual void LoadLevel(int level, std::function<void()> callback) = 0;
};

class IPlaying {
 public:
  virtual ~IPlaying() = default;
  virtual _02_Scripts::GameManager::Model::entities::Tables::Data::LevelData GetDataLevel() = 0;
};

}  // namespace zg

// One row of the experience table: how much total experience the player needs before a level
// of a country can be played.
#pragma once

namespace zg::_02_Scripts::GameManager::Home {

class LevelRequirements {
 public:
  int countryId = 0;          // index of the country in the world description
  int levelId = 0;            // zero-based position of the level in the country's section
  int expirenceRequired = 0;  // total experience needed (the field name is spelled this way)

  template <class F>
  static void Reflect(F& f) {
    f.Field("countryId", &LevelRequirements::countryId);
    f.Field("levelId", &LevelRequirements::levelId);
    f.Field("expirenceRequired", &LevelRequirements::expirenceRequired);
  }
};

}  // namespace zg::_02_Scripts::GameManager::Home

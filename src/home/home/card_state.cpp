#include "home/home/card_state.h"

#include <cstddef>

namespace zg {

using _02_Scripts::GameManager::Model::entities::Tables::Data::LevelData;

std::vector<CardState> DecideCardStates(const std::vector<LevelData>& records, int levelCount,
                                        int experience,
                                        const std::vector<int>& experienceRequired) {
  std::vector<const LevelData*> stored;
  for (const auto& level : records) {
    if (level.available) stored.push_back(&level);
  }
  const int count = static_cast<int>(stored.size());

  std::vector<CardState> states;
  if (levelCount > 0) states.reserve(static_cast<std::size_t>(levelCount));
  bool prevFinished = false;
  for (int i = 0; i < levelCount; ++i) {
    const LevelData* data = nullptr;
    for (const LevelData* level : stored) {
      if (level->idLevel == i) {
        data = level;
        break;
      }
    }
    CardState state;
    if (data != nullptr && data->stars.size() == 3) {
      state.stars = data->stars[0] + data->stars[1] + data->stars[2];
    }
    if (data != nullptr) {
      state.maxCompleted = std::to_string(data->bestProgress);
      state.playable = true;
      if (count == i + 1) state.isFinal = !data->finished;
    } else if (prevFinished) {
      state.unlockNow = true;
      state.maxCompleted = "0";
      state.isFinal = true;
      state.playable = true;
    }
    if (state.playable) {
      const auto index = static_cast<std::size_t>(i);
      const int required = index < experienceRequired.size() ? experienceRequired[index] : 0;
      if (required > 0 && experience < required) {
        state.status = CardStatus::Blocked;
        state.experienceRequired = required;
      } else {
        state.status = CardStatus::Active;
      }
    }
    states.push_back(state);
    prevFinished = data != nullptr && data->finished;
  }
  return states;
}

}  // namespace zg

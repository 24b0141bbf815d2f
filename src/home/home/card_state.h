// What each level card of the home's map shows, decided from the stored progress alone (no
// engine objects, so it can be checked on its own). For level i of the section:
// - a stored record that is available makes the level playable, with the sum of its stars
//   (three entries, else none) and its best progress; it is the next level to play when it is
//   the last available level and not finished;
// - without a record, a finished level i - 1 opens level i now: it is to be unlocked in the
//   save file, shows "0" progress and is the next to play;
// - otherwise the card is inactive (not reached yet).
// A playable level is blocked while the player's experience is below what the experience table
// asks for it, else active. HomeManager draws the cards and stores the unlocks from this.
#pragma once

#include <string>
#include <vector>

#include "data/level_data.h"

namespace zg {

enum class CardStatus { Inactive, Blocked, Active };

struct CardState {
  CardStatus status = CardStatus::Inactive;
  bool playable = false;       // a stored record, or opened now
  bool unlockNow = false;      // no record yet: the level is to be opened in the save file
  bool isFinal = false;        // the next level to play (the card glows)
  int stars = 0;               // sum of the stored stars
  std::string maxCompleted;    // best progress in percent; "" without a result
  int experienceRequired = 0;  // what a blocked card asks for; 0 on other cards

  bool operator==(const CardState&) const = default;
};

// One state per level, levels 0 .. levelCount - 1. records are the section's stored records
// (those not available are left out); experienceRequired[i] is what the experience table asks
// for level i (0, or no entry, for none).
std::vector<CardState> DecideCardStates(
    const std::vector<_02_Scripts::GameManager::Model::entities::Tables::Data::LevelData>& records,
    int levelCount, int experience, const std::vector<int>& experienceRequired);

}  // namespace zg

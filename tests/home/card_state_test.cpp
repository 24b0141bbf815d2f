// The rule of what each level card of the home shows, from stored records alone: playable
// levels with their stars and progress, the level a finished one opens, the next level to play,
// the experience table's blocks, and records that are not available.
#include "home/home/card_state.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace zg {

// Readable failures: one card per line.
void PrintTo(const CardState& s, std::ostream* os) {
  // Two values are tested by name and whatever is left prints as "inactive", so a status added to
  // CardStatus would read as inactive in a failure until it gets its own arm here.
  const char* status = s.status == CardStatus::Active    ? "active"
                       : s.status == CardStatus::Blocked ? "blocked"
                                                         : "inactive";
  *os << "{" << status << (s.playable ? " playable" : "") << (s.unlockNow ? " unlockNow" : "")
      << (s.isFinal ? " final" : "") << " stars " << s.stars << " progress '" << s.maxCompleted
      << "' xp " << s.experienceRequired << "}";
}

namespace testing {
namespace {

using _02_Scripts::GameManager::Model::entities::Tables::Data::LevelData;

// The defaults describe a level that is won but has no stars and no progress, so Record(0, true)
// is enough to open the level after it. A case about an unfinished level must pass false
// explicitly.
LevelData Record(int id, bool available, std::vector<int> stars = {0, 0, 0}, int progress = 0,
                 bool finished = true) {
  LevelData record;
  record.idLevel = id;
  record.available = available;
  record.stars = std::move(stars);
  record.bestProgress = progress;
  record.finished = finished;
  return record;
}

// The expected card is a default CardState, so changing a default in that struct changes what
// these cases demand of a level that is not reached.
CardState Inactive() {
  return {};
}

CardState Active(int stars, std::string progress, bool isFinal = false) {
  CardState state;
  state.status = CardStatus::Active;
  state.playable = true;
  state.stars = stars;
  state.maxCompleted = std::move(progress);
  state.isFinal = isFinal;
  return state;
}

// No record yet, the level before is finished: opened now and the next to play.
CardState OpenedNow() {
  CardState state = Active(0, "0", true);
  state.unlockNow = true;
  return state;
}

// Only the status and the requirement are replaced. Blocked(OpenedNow(), 10000) therefore still
// expects playable, unlockNow and isFinal to be set: being blocked is laid over the card's state
// and does not erase it.
CardState Blocked(CardState state, int required) {
  state.status = CardStatus::Blocked;
  state.experienceRequired = required;
  return state;
}

TEST(CardState, EachCardFollowsItsRecordThePreviousLevelAndTheExperienceTable) {
  struct Case {
    const char* what;
    std::vector<LevelData> records;
    int levelCount;
    int experience;
    // The list may be shorter than levelCount. With {5}, two levels and no experience, index 0 is
    // blocked because 0 < 5, while index 1 has no entry and stays open.
    std::vector<int> required;  // by level index
    std::vector<CardState> expected;
  };
  // With 9999 experience against {0, 10000, 10000, 10000}, index 0 passes, index 1 is blocked, and
  // index 2, opened by the finished level before it, is blocked as well. Index 3 has the same
  // requirement but stays inactive, because the level before it has no record. With exactly 10000
  // the comparison passes, so index 1 is active.
  const std::vector<Case> cases = {
      {"no records: every card inactive", {}, 3, 0, {}, {Inactive(), Inactive(), Inactive()}},
      {"a record that is not available counts as none, and opens nothing",
       {Record(0, false, {1, 1, 1}, 100, true)},
       2,
       0,
       {},
       {Inactive(), Inactive()}},
      {"played levels show their stars and progress; a finished last one opens the next",
       {Record(0, true, {1, 1, 0}, 80), Record(1, true, {1, 1, 1}, 100)},
       4,
       0,
       {},
       {Active(2, "80"), Active(3, "100"), OpenedNow(), Inactive()}},
      {"an unfinished last level is the next to play and opens nothing",
       {Record(0, true), Record(1, true, {0, 0, 0}, 40, false)},
       3,
       0,
       {},
       {Active(0, "0"), Active(0, "40", true), Inactive()}},
      {"only the last available level can be the next to play",
       {Record(0, true, {0, 0, 0}, 20, false), Record(1, true)},
       3,
       0,
       {},
       {Active(0, "20"), Active(0, "0"), OpenedNow()}},
      {"stars count only with all three entries stored",
       {Record(0, true, {1, 1}, 60, false)},
       1,
       0,
       {},
       {Active(0, "60", true)}},
      {"below the table's experience a playable level is blocked, a level not reached is not",
       {Record(0, true), Record(1, true)},
       4,
       9999,
       {0, 10000, 10000, 10000},
       {Active(0, "0"), Blocked(Active(0, "0"), 10000), Blocked(OpenedNow(), 10000), Inactive()}},
      {"the experience asked for, or more, leaves the level active",
       {Record(0, true), Record(1, true)},
       3,
       10000,
       {0, 10000, 20000},
       {Active(0, "0"), Active(0, "0"), Blocked(OpenedNow(), 20000)}},
      {"levels beyond the table need no experience",
       {Record(0, true)},
       2,
       0,
       {5},
       {Blocked(Active(0, "0"), 5), OpenedNow()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Whole vectors are compared, so a result with too many or too few cards fails just like a
    // wrong card.
    EXPECT_EQ(DecideCardStates(c.records, c.levelCount, c.experience, c.required), c.expected);
  }
}

}  // namespace
}  // namespace testing
}  // namespace zg

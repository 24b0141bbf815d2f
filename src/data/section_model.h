// The sections of one country's home and the level records inside them
// ("<country>_<home>_v6_sections.json"). The model serves one (country, home) at a time: its
// context, set with SetContext, chooses the file. Sections are read from disk at every sections
// request (worker thread) and before every change except registering a taken item.
//
// A section lookup (c, h, s) finds the open section with those indexes; a level lookup finds the
// level record with that idLevel inside it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/level_data.h"
#include "data/persistance_local.h"
#include "data/world_records.h"

namespace zg::_02_Scripts::GameManager::Model {

class SectionModel final : public lib::PersistanceLocal<entities::Tables::SectionStorage> {
 public:
  using SectionStorage = entities::Tables::SectionStorage;
  using SectionData = entities::Tables::Data::SectionData;
  using LevelData = entities::Tables::Data::LevelData;

  static constexpr const char* FileName = "v6_sections.json";
  // "<country>_<home>_".
  static std::string Prefix(int country, int home);
  // One open section 0 of the country, home 0, with level 0 open.
  static SectionStorage InitialRecord(int country);
  // Opens level l in section: sets available on its record, or appends a new record (available,
  // not finished, stars [0,0,0], bestTime -1, no taken items, counts 0, empty dates).
  static LevelData& OpenLevel(SectionData& section, int l);

  SectionModel();  // context (0, 0)

  // Chooses the (country, home) whose file later operations use, and its initial record. A
  // record held for another file is dropped, so nothing of one country is ever written into
  // another country's file.
  void SetContext(int country, int home);
  // Makes (country, home) the context and opens section s with level 0 in its file, then saves
  // and runs callback. A file that already holds that country's progress keeps it.
  void AddSectionFile(int country, int home, int section, const std::function<void()>& callback);
  // The same for another country's file while the model goes on serving its context: the file
  // is opened, written and left inside one hold of the model's lock, so a sections read waiting
  // on a worker thread never finds the model serving the other file (it would answer with no
  // sections of the player's country).
  void AddOtherSectionFile(int country, int home, int section,
                           const std::function<void()>& callback);
  // Worker thread: loads the context's file and calls back there with the open sections of
  // (country, home), in file order.
  void GetSectionsAvailablesData(int country, int home,
                                 std::function<void(std::vector<SectionData>)> callback);
  // The same, with the answer's place in the order of this model's reads: a caller that keeps
  // only the newest answer drops one that arrives after a later read's.
  void GetSectionsAvailablesDataInOrder(
      int country, int home,
      std::function<void(std::vector<SectionData>, std::uint64_t readNumber)> callback);
  // Worker thread: as above, every section of (country, home), only their idSection values.
  void GetSectionsIds(int country, int home, std::function<void(std::vector<int>)> callback);
  // Loads, logs the record and calls back with the section lookup.
  void GetSectionById(int country, int home, int section,
                      const std::function<void(std::optional<SectionData>)>& callback);
  // Loads, opens level l of the section and saves. Returns the opened record; none when the
  // section is not open.
  std::optional<LevelData> UnlockLevel(int country, int home, int section, int level);
  // Without reloading: appends key to the level's taken items (again if present) and saves.
  void RegisterEventTriggered(int country, int home, int section, int level,
                              const std::string& key);
  // Without reloading: the level's taken items.
  std::vector<std::string> GetEventsTriggered(int country, int home, int section, int level);
  // Stores a result: stars (when given) replace the level's and mark it finished; the play is
  // counted and dated; progress keeps the best (at most 100) and time the best finish.
  void updateScore(int country, int home, int section, int level,
                   std::optional<std::vector<int>> stars, std::optional<int> score,
                   std::optional<int> time, const std::function<void()>& callback);
  void startPlayLevel(int country, int home, int section, int level);
  void failLevel(int country, int home, int section, int level);

 protected:
  // The file of (country, home) holds only that country's and home's sections: others are
  // dropped (when none is left, the initial record replaces it); section 0, open in every home
  // from the start, is there and open (it is given back, open with level 0, when not); and
  // negative level counts are set to 0 (a best time below -1 to -1, "none yet").
  Sense CheckRecord(SectionStorage& record, std::string& problem) override;

 private:
  void SetContextLocked(int country, int home);
  void AddSectionFileLocked(int country, int home, int section);
  SectionData* FindSectionLocked(int country, int home, int section);
  LevelData* FindLevelLocked(int country, int home, int section, int level);

  // The context; guarded by the model's lock like the record.
  int _countryId = 0;
  int _homeId = 0;
  std::uint64_t reads_ = 0;  // sections requests answered
};

}  // namespace zg::_02_Scripts::GameManager::Model

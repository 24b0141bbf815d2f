#include "data/section_model.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "data/counts.h"
#include "platform/base/culture.h"
#include "platform/base/log.h"

namespace zg::_02_Scripts::GameManager::Model {

using entities::Tables::SectionStorage;
using entities::Tables::Data::LevelData;
using entities::Tables::Data::SectionData;

namespace {
std::string Now() {
  return engine::Culture::FormatDateTime(engine::Clock::Now());
}
}  // namespace

std::string SectionModel::Prefix(int country, int home) {
  return std::to_string(country) + "_" + std::to_string(home) + "_";
}

LevelData& SectionModel::OpenLevel(SectionData& section, int l) {
  for (auto& record : section.levels) {
    if (record.idLevel == l) {
      record.available = true;
      return record;
    }
  }
  LevelData opened;
  opened.idLevel = l;
  opened.available = true;
  opened.finished = false;
  opened.stars = {0, 0, 0};
  opened.bestTime = -1;
  opened.eventsTriggered.clear();
  section.levels.push_back(std::move(opened));
  return section.levels.back();
}

SectionStorage SectionModel::InitialRecord(int country) {
  SectionData section;
  section.idCountry = country;
  section.idHome = 0;
  section.idSection = 0;
  section.availabe = true;
  OpenLevel(section, 0);
  SectionStorage initial;
  initial.sections.push_back(std::move(section));
  return initial;
}

SectionModel::SectionModel() : PersistanceLocal(FileName, InitialRecord(0)) {
  std::lock_guard guard(lock);
  SetContextLocked(0, 0);
}

SectionModel::Sense SectionModel::CheckRecord(SectionStorage& record, std::string& problem) {
  std::vector<std::string> found;
  const auto foreign = [this](const SectionData& s) {
    return s.idCountry != _countryId || s.idHome != _homeId;
  };
  const auto dropped = std::count_if(record.sections.begin(), record.sections.end(), foreign);
  if (dropped > 0) {
    found.push_back(std::to_string(dropped) + " section(s) of another country or home dropped");
    record.sections.erase(std::remove_if(record.sections.begin(), record.sections.end(), foreign),
                          record.sections.end());
  }
  int negative = 0;
  const auto atLeast = [&negative](int& value, int least) {
    if (value >= least) return;
    value = least;
    ++negative;
  };
  for (auto& section : record.sections) {
    for (auto& level : section.levels) {
      atLeast(level.countStarted, 0);
      atLeast(level.countFinished, 0);
      atLeast(level.countFailed, 0);
      atLeast(level.bestProgress, 0);
      atLeast(level.bestTime, -1);
    }
  }
  if (negative > 0) found.push_back(std::to_string(negative) + " negative level count(s) reset");
  // Without its first section open the home stores no level result, ever.
  auto first = std::find_if(record.sections.begin(), record.sections.end(),
                            [](const SectionData& s) { return s.idSection == 0; });
  if (record.sections.empty()) {
    if (dropped == 0) found.emplace_back("no section at all");
  } else if (first == record.sections.end()) {
    found.emplace_back("no section 0 (given back, open)");
    SectionData section;
    section.idCountry = _countryId;
    section.idHome = _homeId;
    section.availabe = true;
    OpenLevel(section, 0);
    record.sections.insert(record.sections.begin(), std::move(section));
  } else if (!first->availabe) {
    found.emplace_back("section 0 is closed (opened again)");
    first->availabe = true;
    OpenLevel(*first, 0);
  }
  if (found.empty()) return Sense::Usable;
  problem = found.front();
  for (std::size_t i = 1; i < found.size(); ++i) problem += ", " + found[i];
  if (record.sections.empty()) {
    problem += "; nothing of country " + std::to_string(_countryId) + " is left";
    return Sense::Initial;
  }
  return Sense::Rebuilt;
}

void SectionModel::SetContextLocked(int country, int home) {
  _countryId = country;
  _homeId = home;
  const std::string prefix = Prefix(country, home);
  if (prefix != prefijo) entity.reset();  // it belongs to another file
  prefijo = prefix;
  initValue = InitialRecord(country);
}

void SectionModel::SetContext(int country, int home) {
  std::lock_guard guard(lock);
  SetContextLocked(country, home);
}

SectionData* SectionModel::FindSectionLocked(int country, int home, int section) {
  for (auto& s : entity->sections) {
    if (s.idCountry == country && s.idHome == home && s.idSection == section && s.availabe) {
      return &s;
    }
  }
  return nullptr;
}

LevelData* SectionModel::FindLevelLocked(int country, int home, int section, int level) {
  SectionData* s = FindSectionLocked(country, home, section);
  if (s == nullptr) return nullptr;
  for (auto& record : s->levels) {
    if (record.idLevel == level) return &record;
  }
  return nullptr;
}

void SectionModel::AddSectionFile(int country, int home, int section,
                                  const std::function<void()>& callback) {
  {
    std::lock_guard guard(lock);
    AddSectionFileLocked(country, home, section);
  }
  if (callback) callback();
}

void SectionModel::AddOtherSectionFile(int country, int home, int section,
                                       const std::function<void()>& callback) {
  {
    std::lock_guard guard(lock);
    const int servedCountry = _countryId;
    const int servedHome = _homeId;
    AddSectionFileLocked(country, home, section);
    SetContextLocked(servedCountry, servedHome);
  }
  if (callback) callback();
}

void SectionModel::AddSectionFileLocked(int country, int home, int section) {
  {
    SetContextLocked(country, home);
    // A country that was closed again (say its countries entry was reset) may still have its
    // section file: keep the progress in it instead of starting it afresh.
    const auto read = lib::persistence::ReadSaveFile(GetFile());
    using Kind = lib::persistence::FileText::Kind;
    const bool hasProgress = read.kind == Kind::Unreadable ||
                             (read.kind == Kind::Text && !read.text.empty() && read.text != "{}");
    if (hasProgress) {
      LoadLocked();
    } else {
      entity = SectionStorage{};
    }
    auto it =
        std::find_if(entity->sections.begin(), entity->sections.end(), [&](const SectionData& s) {
          return s.idCountry == country && s.idHome == home && s.idSection == section;
        });
    if (it == entity->sections.end()) {
      SectionData added;
      added.idCountry = country;
      added.idHome = home;
      added.idSection = section;
      entity->sections.push_back(std::move(added));
      it = std::prev(entity->sections.end());
    }
    it->availabe = true;
    OpenLevel(*it, 0);
    SaveLocked();
  }
}

void SectionModel::GetSectionsAvailablesData(
    int country, int home, std::function<void(std::vector<SectionData>)> callback) {
  GetSectionsAvailablesDataInOrder(
      country, home,
      [callback = std::move(callback)](std::vector<SectionData> open, std::uint64_t) {
        if (callback) callback(std::move(open));
      });
}

void SectionModel::GetSectionsAvailablesDataInOrder(
    int country, int home, std::function<void(std::vector<SectionData>, std::uint64_t)> callback) {
  {
    std::lock_guard guard(lock);
    SetContextLocked(_countryId, _homeId);
  }
  Run([this, country, home, callback = std::move(callback)] {
    std::vector<SectionData> open;
    std::uint64_t readNumber = 0;
    {
      std::lock_guard guard(lock);
      LoadLocked();
      readNumber = ++reads_;
      for (const auto& s : entity->sections) {
        if (s.idCountry == country && s.idHome == home && s.availabe) open.push_back(s);
      }
    }
    if (callback) callback(std::move(open), readNumber);
  });
}

void SectionModel::GetSectionsIds(int country, int home,
                                  std::function<void(std::vector<int>)> callback) {
  {
    std::lock_guard guard(lock);
    SetContextLocked(_countryId, _homeId);
  }
  Run([this, country, home, callback = std::move(callback)] {
    std::vector<int> ids;
    {
      std::lock_guard guard(lock);
      LoadLocked();
      for (const auto& s : entity->sections) {
        if (s.idCountry == country && s.idHome == home) ids.push_back(s.idSection);
      }
    }
    if (callback) callback(std::move(ids));
  });
}

void SectionModel::GetSectionById(int country, int home, int section,
                                  const std::function<void(std::optional<SectionData>)>& callback) {
  std::optional<SectionData> found;
  {
    std::lock_guard guard(lock);
    SetContextLocked(_countryId, _homeId);
    LoadLocked();
    engine::Log::Debugf("[SectionModel] {}", data);
    if (const SectionData* s = FindSectionLocked(country, home, section)) found = *s;
  }
  if (callback) callback(std::move(found));
}

std::optional<LevelData> SectionModel::UnlockLevel(int country, int home, int section, int level) {
  std::lock_guard guard(lock);
  LoadLocked();
  SectionData* s = FindSectionLocked(country, home, section);
  if (s == nullptr) {
    engine::Log::Warningf(
        "[SectionModel] No open section {} of country {}, home {}: level {} "
        "stays closed",
        section, country, home, level);
    return std::nullopt;
  }
  LevelData opened = OpenLevel(*s, level);
  SaveLocked();
  return opened;
}

void SectionModel::RegisterEventTriggered(int country, int home, int section, int level,
                                          const std::string& key) {
  std::lock_guard guard(lock);
  EnsureLoadedLocked();
  LevelData* record = FindLevelLocked(country, home, section, level);
  if (record == nullptr) {
    engine::Log::Warningf(
        "[SectionModel] No level {} in section {} of country {}: '{}' is not "
        "remembered",
        level, section, country, key);
    return;
  }
  record->eventsTriggered.push_back(key);
  SaveLocked();
}

std::vector<std::string> SectionModel::GetEventsTriggered(int country, int home, int section,
                                                          int level) {
  std::lock_guard guard(lock);
  EnsureLoadedLocked();
  const LevelData* record = FindLevelLocked(country, home, section, level);
  return record != nullptr ? record->eventsTriggered : std::vector<std::string>{};
}

void SectionModel::updateScore(int country, int home, int section, int level,
                               std::optional<std::vector<int>> stars, std::optional<int> score,
                               std::optional<int> time, const std::function<void()>& callback) {
  {
    std::lock_guard guard(lock);
    LoadLocked();
    LevelData* record = FindLevelLocked(country, home, section, level);
    if (record == nullptr) {
      engine::Log::Warningf(
          "[SectionModel] No level {} in section {} of country {}: its result "
          "is not stored",
          level, section, country);
    } else {
      const std::string now = Now();
      if (stars) record->stars = *stars;
      record->lastPlayed_at = now;
      record->countFailed = SaturatingAdd(record->countFailed, 1);
      if (score && record->bestProgress < *score) {
        record->bestProgress = std::min(*score, 100);
        record->bestResult_at = now;
      }
      if (time && (record->bestTime == -1 || *time < record->bestTime)) {
        record->bestTime = *time;
        record->bestTimeFinished_at = now;
      }
      if (record->firstPlayed_at.empty()) record->firstPlayed_at = now;
      if (stars) record->finished = true;
      SaveLocked();
    }
  }
  if (callback) callback();
}

void SectionModel::startPlayLevel(int country, int home, int section, int level) {
  std::lock_guard guard(lock);
  LoadLocked();
  if (LevelData* record = FindLevelLocked(country, home, section, level)) {
    record->countStarted = SaturatingAdd(record->countStarted, 1);
    SaveLocked();
  }
}

void SectionModel::failLevel(int country, int home, int section, int level) {
  std::lock_guard guard(lock);
  LoadLocked();
  if (LevelData* record = FindLevelLocked(country, home, section, level)) {
    record->countFailed = SaturatingAdd(record->countFailed, 1);
    SaveLocked();
  }
}

}  // namespace zg::_02_Scripts::GameManager::Model

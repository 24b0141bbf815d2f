#include "common/content_tables.h"

#include "common/global_settings.h"
#include "platform/base/log.h"
#include "platform/core/assets.h"

namespace zg::_02_Scripts::GameManager::Tables::Content {

bool ReadExperienceTable(const std::filesystem::path& file,
                         std::vector<Home::LevelRequirements>& rows,
                         std::vector<std::string>& errors) {
  ExperienceFile table;
  if (!ReadTableFile(file, table, errors)) return false;
  const std::size_t before = errors.size();
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    const auto& row = table.rows[i];
    if (row.countryId < 0 || row.levelId < 0 || row.expirenceRequired < 0) {
      errors.push_back("file '" + file.string() + "': field 'rows': item " + std::to_string(i) +
                       ": countryId, levelId and expirenceRequired are 0 or more");
    }
  }
  if (errors.size() != before) return false;
  rows = std::move(table.rows);
  return true;
}

const std::vector<Home::LevelRequirements>& ExperienceTable() {
  static const std::vector<Home::LevelRequirements> table = [] {
    std::vector<Home::LevelRequirements> rows;
    std::vector<std::string> errors;
    if (ReadExperienceTable(engine::Assets::Root() / "tables" / "experience.json", rows, errors)) {
      return rows;
    }
    for (const auto& e : errors) engine::Log::Error(e);
    engine::Log::Error("The experience table could not be read; using the built-in table");
    return GlobalSettings::LevelRequirements;
  }();
  return table;
}

}  // namespace zg::_02_Scripts::GameManager::Tables::Content

// Tables of game data kept in content files under assets/tables/, read like scenes: a file that
// is missing or malformed is logged (naming the file and the entry) and the built-in table is
// used instead, so a bad edit never stops the game.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/level_requirements.h"
#include "platform/core/assets.h"
#include "platform/core/reflect.h"

namespace zg::_02_Scripts::GameManager::Tables::Content {

// assets/tables/experience.json: {"comment": ..., "rows": [{"countryId", "levelId",
// "expirenceRequired"}, ...]}.
struct ExperienceFile {
  std::string comment;
  std::vector<Home::LevelRequirements> rows;

  template <class F>
  static void Reflect(F& f) {
    f.Field("comment", &ExperienceFile::comment);
    f.Field("rows", &ExperienceFile::rows);
  }
};

// Reads a table file into record (fields as declared, unknown keys refused). Returns false and
// fills errors ("file '...': field 'rows': item 2: ...") when the file is missing or bad.
template <class T>
bool ReadTableFile(const std::filesystem::path& file, T& record, std::vector<std::string>& errors) {
  const std::string where = "file '" + file.string() + "'";
  std::string error;
  const auto json = engine::Assets::ReadJsonFile(file, error);
  if (!json) {
    errors.push_back(error);
    return false;
  }
  engine::ReadOptions opt;
  opt.rejectUnknown = true;
  std::vector<std::string> fieldErrors;
  T read{};
  const std::string caught =
      engine::CatchReadFailure([&] { engine::ReadFields(*json, read, opt, fieldErrors); });
  if (!caught.empty()) fieldErrors.push_back(caught);
  for (const auto& e : fieldErrors) {
    std::string line = where;
    line.append(": ").append(e);
    errors.push_back(std::move(line));
  }
  if (!fieldErrors.empty()) return false;
  record = std::move(read);
  return true;
}

// The experience table: assets/tables/experience.json, read once; the built-in rows
// (GlobalSettings) when the file is missing or bad.
const std::vector<Home::LevelRequirements>& ExperienceTable();
// Reads and checks an experience file (every number 0 or more); false with errors when bad.
bool ReadExperienceTable(const std::filesystem::path& file,
                         std::vector<Home::LevelRequirements>& rows,
                         std::vector<std::string>& errors);

}  // namespace zg::_02_Scripts::GameManager::Tables::Content

#include "data/persistance_local.h"

#include <optional>
#include <system_error>
#include <utility>

#include "platform/base/files.h"
#include "platform/base/json_read.h"
#include "platform/base/log.h"

namespace zg::_02_Scripts::GameManager::lib::persistence {

namespace fs = std::filesystem;

void WriteSaveFile(const fs::path& file, std::string text) {
  engine::WriteFileInBackground(file, std::move(text));
}

FileText ReadSaveFile(const fs::path& file) {
  if (std::optional<std::string> pending = engine::PendingWriteText(file)) {
    return {FileText::Kind::Text, std::move(*pending)};
  }
  std::error_code error;
  // symlink_status, so a link that points nowhere counts as a file in the way, not as missing.
  if (!fs::exists(fs::symlink_status(file, error))) return {};
  std::optional<std::string> text = engine::ReadFileText(file, engine::kMaxSaveFileBytes);
  if (!text) return {FileText::Kind::Unreadable, {}};
  return {FileText::Kind::Text, std::move(*text)};
}

bool KeepDamagedFile(const fs::path& file, std::string_view problem, bool rebuilt) {
  std::string reason;
  if (auto target = engine::KeepAside(file, &reason)) {
    if (rebuilt) {
      engine::Log::Errorf(
          "Save file '{}' cannot be used: {}; kept it as '{}' and going on with what is still "
          "consistent in it",
          file.string(), problem, target->string());
    } else {
      engine::Log::Errorf(
          "Save file '{}' cannot be used: {}; kept it as '{}' and starting from its initial "
          "record",
          file.string(), problem, target->string());
    }
    return true;
  }
  engine::Log::Errorf(
      "Save file '{}' cannot be used: {}; it could not be kept aside ({}), so it is left as it is "
      "and changes are not saved to it in this run",
      file.string(), problem, reason);
  return false;
}

bool ParseObject(std::string_view text, engine::Json& out, std::string& problem) {
  engine::JsonParseFailure failure;
  std::optional<engine::Json> parsed = engine::ParseJson(text, &failure);
  if (!parsed) {
    problem = failure.Where(text);
    return false;
  }
  out = std::move(*parsed);
  if (!out.is_object()) {
    problem = "expected a JSON object";
    return false;
  }
  return true;
}

}  // namespace zg::_02_Scripts::GameManager::lib::persistence

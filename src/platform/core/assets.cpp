/*
 * Finds the assets folder, lists and reads its JSON files, and keeps parsed templates in memory by
 * name. Template looks in that store first, then among names that failed before, and goes to disk
 * last. The store, the failures and the root share one mutex that is not recursive, so Root, which
 * locks it, must be called before a method takes the lock itself.
 */
#include "platform/core/assets.h"

#include <unistd.h>
#include <algorithm>
#include <map>
#include <mutex>

#include "platform/base/files.h"
#include "platform/base/json_read.h"
#include "platform/base/log.h"

namespace zg::engine {

namespace {
struct AssetState {
  std::mutex mutex;
  std::filesystem::path root;
  std::map<std::string, std::unique_ptr<ObjectTemplate>, std::less<>> templates;
  std::map<std::string, std::string, std::less<>> failed;  // name -> error already logged
};
AssetState& state() {
  static AssetState s;
  return s;
}

// Tries the source tree's folder, then "assets" beside the executable, then "assets" relative to
// the working directory when the link cannot be read.
std::filesystem::path DefaultRoot() {
  std::error_code ec;
  std::filesystem::path source = ZG_SOURCE_ASSET_DIR;
  if (std::filesystem::is_directory(source, ec)) return source;
  char buf[4096];
  // readlink writes no terminator, so one byte is kept back for it.
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) {
    buf[n] = '\0';
    return std::filesystem::path(buf).parent_path() / "assets";
  }
  return "assets";
}

std::vector<std::string> JsonStems(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code, a missing folder gives an empty list instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") {
      names.push_back(entry.path().stem().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

bool Assets::IsSafeName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name != "." && name != "..";
}

void Assets::SetRoot(const std::filesystem::path& root) {
  std::lock_guard lock(state().mutex);
  state().root = root;
  // Entries belong to the old root; this also drops templates registered by code and frees what
  // Template returned earlier.
  state().templates.clear();
  state().failed.clear();
}

const std::filesystem::path& Assets::Root() {
  std::lock_guard lock(state().mutex);
  if (state().root.empty()) state().root = DefaultRoot();
  return state().root;
}

std::filesystem::path Assets::SceneFile(std::string_view sceneName) {
  return Root() / "scenes" / (std::string(sceneName) + ".json");
}

std::vector<std::string> Assets::SceneFileNames() {
  return JsonStems(Root() / "scenes");
}
std::vector<std::string> Assets::TemplateFileNames() {
  return JsonStems(Root() / "templates");
}

std::optional<Json> Assets::ReadJsonFile(const std::filesystem::path& file, std::string& error) {
  std::string problem;
  const std::optional<std::string> text = ReadRegularFile(file, kMaxContentFileBytes, problem);
  if (!text) {
    error = "file '" + file.string() + "': cannot be read";
    if (!problem.empty()) error += " (" + problem + ")";
    return std::nullopt;
  }
  JsonParseFailure failure;
  std::optional<Json> json = ParseJson(*text, &failure);
  if (!json) error = "file '" + file.string() + "': " + failure.Where(*text);
  return json;
}

const ObjectTemplate* Assets::Template(std::string_view name) {
  const std::filesystem::path root = Root();
  {
    std::lock_guard lock(state().mutex);
    auto it = state().templates.find(name);
    if (it != state().templates.end()) return it->second.get();
    if (state().failed.count(std::string(name)) != 0) return nullptr;
  }
  // Checked after the lookup because it guards the path built below: a registered "a/b" is found,
  // an unregistered one stops here.
  if (!Assets::IsSafeName(name)) return nullptr;
  const std::filesystem::path file = root / "templates" / (std::string(name) + ".json");
  std::error_code ec;
  // A missing file is neither logged nor remembered, so one added later is picked up.
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  std::string error;
  auto json = ReadJsonFile(file, error);
  std::lock_guard lock(state().mutex);
  if (!json) {
    Log::Error(error);
    // Later calls return null without parsing or logging again, until the mark is cleared.
    state().failed[std::string(name)] = error;
    return nullptr;
  }
  auto t = std::make_unique<ObjectTemplate>();
  t->name = std::string(name);
  t->source = file.string();
  t->description = std::move(*json);
  const ObjectTemplate* raw = t.get();
  state().templates[std::string(name)] = std::move(t);
  return raw;
}

// Looks without parsing, so a file with broken JSON still counts as existing though Template
// returns null for it.
bool Assets::TemplateExists(std::string_view name) {
  {
    std::lock_guard lock(state().mutex);
    if (state().templates.count(std::string(name)) != 0) return true;
  }
  if (!Assets::IsSafeName(name)) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(Root() / "templates" / (std::string(name) + ".json"), ec);
}

void Assets::RegisterTemplate(std::string name, Json description) {
  auto t = std::make_unique<ObjectTemplate>();
  t->name = name;
  t->source = "template '" + name + "'";
  t->description = std::move(description);
  std::lock_guard lock(state().mutex);
  // Without this, an old failure would block the file again once the template is unregistered.
  state().failed.erase(name);
  state().templates[std::move(name)] = std::move(t);
}

void Assets::UnregisterTemplate(std::string_view name) {
  std::lock_guard lock(state().mutex);
  auto it = state().templates.find(name);
  if (it != state().templates.end()) state().templates.erase(it);
}

void Assets::ClearCache() {
  std::lock_guard lock(state().mutex);
  state().templates.clear();
  state().failed.clear();
}

const ObjectTemplate* TemplateRef::get() const {
  return name.empty() ? nullptr : Assets::Template(name);
}

}  // namespace zg::engine

// Content on disk: the assets folder with scene files (assets/scenes/<name>.json) and object
// templates (assets/templates/<name>.json). Templates are parsed once and kept.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace zg::engine {

using Json = nlohmann::ordered_json;

// An object template (a prefab): a description of one object with its children and
// components, instantiated at run time with Instantiate().
struct ObjectTemplate {
  std::string name;
  std::string source;  // file it came from, or "<code>"
  Json description;    // {"objects": [...]}; the first object is the root
};

// A field that names a template; written in scene files as the template's name.
struct TemplateRef {
  std::string name;
  const ObjectTemplate* get() const;
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const TemplateRef& other) const { return name == other.name; }
};

class Assets {
 public:
  // The assets folder: set from the command line, else the source tree's folder, else
  // "assets" next to the executable.
  static void SetRoot(const std::filesystem::path& root);
  // An asset name is a plain file stem: no folder separators, never "." or "..", so a name
  // taken from content can never reach outside its assets folder.
  static bool IsSafeName(std::string_view name);
  static const std::filesystem::path& Root();
  static std::filesystem::path SceneFile(std::string_view sceneName);
  static std::vector<std::string> SceneFileNames();

  // A template by name: registered by code, or loaded from its file on first use. Null (and an
  // error naming the file and the problem) when it does not exist or cannot be parsed.
  static const ObjectTemplate* Template(std::string_view name);
  static bool TemplateExists(std::string_view name);
  static void RegisterTemplate(std::string name, Json description);
  static void UnregisterTemplate(std::string_view name);
  static void ClearCache();
  static std::vector<std::string> TemplateFileNames();

  // Reads and parses a JSON file; on failure returns nullopt and sets error to a message naming
  // the file, the line and column where known.
  static std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string& error);
};

}  // namespace zg::engine

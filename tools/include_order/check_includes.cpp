// Checks the direction of the includes in a source tree against a table of layers.
//
//   check_includes SRC_DIR LAYERS_FILE
//
// The layers file lists every folder of the tree (a path prefix: "player", "platform/core")
// with the folders its files may include; a file belongs to the longest listed prefix of its
// path. "platform" in a list stands for every engine area. The check fails (exit 1) on:
//   - an include of a folder that the including folder may not include;
//   - a file in a folder the table does not list, or a quoted include of a missing file;
//   - outside src/platform/: an include of SDL, Bullet, OpenAL (AL/), ICU (unicode/) or Dear
//     ImGui (imgui*.h), or of an engine header in a detail/ folder (those headers include the
//     libraries directly);
//   - in an engine header outside detail/ (one the game may include): an include of those
//     libraries or of a detail/ header, which would hand them on to the game;
//   - a cycle in the table itself.
// Includes are read line by line, "" and <> alike (<> names a tree file when one is there) and
// normalised ("a/../b.h" is "b.h"); an include in a comment block or under #if 0 still counts,
// which errs on the safe side. Each problem is printed as "FILE:LINE: text". Built without the
// game so that it runs first.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Joins the parts of a report line in one buffer.
template <class... Parts>
std::string Join(const Parts&... parts) {
  std::string out;
  ((out += parts), ...);
  return out;
}

struct Table {
  std::vector<std::string> order;                    // folders in file order
  std::map<std::string, std::set<std::string>> may;  // folder -> folders it may include
};

bool ReadTable(const fs::path& file, Table& table, std::vector<std::string>& problems) {
  std::ifstream in(file);
  if (!in) {
    problems.push_back(Join(file.string(), ": cannot be read"));
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string folder;
    if (!(words >> folder)) continue;
    if (table.may.count(folder) != 0) {
      problems.push_back(
          Join(file.string(), ":", std::to_string(number), ": '", folder, "' is listed twice"));
      continue;
    }
    table.order.push_back(folder);
    auto& allowed = table.may[folder];
    for (std::string dep; words >> dep;) {
      if (dep != "-") allowed.insert(dep);
    }
  }
  return true;
}

bool IsEngine(const std::string& folder) {
  return folder == "platform" || folder.rfind("platform/", 0) == 0;
}

// The listed folder that owns a path inside the tree ("" when none does).
std::string FolderOf(const Table& table, const std::string& path) {
  std::string best;
  for (const auto& folder : table.order) {
    if (path.rfind(folder + "/", 0) == 0 && folder.size() > best.size()) best = folder;
  }
  return best;
}

bool Allowed(const Table& table, const std::string& from, const std::string& to) {
  if (from == to) return true;
  const auto& allowed = table.may.at(from);
  if (allowed.count(to) != 0) return true;
  // "platform" grants every engine area to a game folder.
  return IsEngine(to) && !IsEngine(from) && allowed.count("platform") != 0;
}

void CheckCycles(const Table& table, const fs::path& file, std::vector<std::string>& problems) {
  std::map<std::string, int> state;  // 0 new, 1 on the path, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& folder) {
    state[folder] = 1;
    path.push_back(folder);
    for (const auto& dep : table.may.at(folder)) {
      if (table.may.count(dep) == 0) continue;
      if (state[dep] == 1) {
        std::string cycle;
        auto start = std::find(path.begin(), path.end(), dep);
        for (auto it = start; it != path.end(); ++it) cycle += Join(*it, " -> ");
        problems.push_back(Join(file.string(), ": the table has a cycle: ", cycle, dep));
      } else if (state[dep] == 0) {
        visit(dep);
      }
    }
    path.pop_back();
    state[folder] = 2;
  };
  for (const auto& folder : table.order) {
    if (state[folder] == 0) visit(folder);
  }
  for (const auto& [folder, deps] : table.may) {
    for (const auto& dep : deps) {
      if (table.may.count(dep) == 0 && dep != "platform") {
        problems.push_back(
            Join(file.string(), ": '", folder, "' names the unknown folder '", dep, "'"));
      }
    }
  }
}

const std::regex kQuoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
const std::regex kAngled(R"(^\s*#\s*include\s*<([^>]+)>)");
// The libraries only the engine may include (Bullet also under its install prefix bullet/; Dear
// ImGui by its headers' names, imgui*.h, imconfig.h, imstb_*.h, or under imgui/).
const std::regex kEngineOnly(
    R"(^(SDL2?[/_.].*|SDL\.h|AL/.*|unicode/.*|bt[A-Z].*|bullet/.*|Bullet[0-9A-Za-z]*/.*)"
    R"(|LinearMath/.*|imgui[_./].*|imconfig\.h|imstb_.*))");

bool InDetail(const std::string& path) {
  return path.find("/detail/") != std::string::npos;
}

void CheckFile(const Table& table, const fs::path& root, const fs::path& file,
               std::vector<std::string>& problems) {
  const std::string rel = fs::relative(file, root).generic_string();
  const std::string shown = (root.filename() / rel).generic_string();
  const std::string from = FolderOf(table, rel);
  if (from.empty()) {
    problems.push_back(Join(shown, ":1: its folder is not in the layer table"));
    return;
  }
  // An engine header outside detail/ is one that game headers may include, so it must not pass
  // a library or a detail header on to them.
  const bool publicEngineHeader = IsEngine(from) && !InDetail(rel) && file.extension() == ".h";
  std::ifstream in(file);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::smatch m;
    const std::string where = Join(shown, ":", std::to_string(number), ": ");
    std::string target;
    if (std::regex_search(line, m, kAngled)) {
      target = fs::path(m[1].str()).lexically_normal().generic_string();
      if (std::regex_match(target, kEngineOnly)) {
        if (!IsEngine(from)) {
          problems.push_back(
              Join(where, from, " may not include the engine's library <", target, ">"));
        } else if (publicEngineHeader) {
          problems.push_back(Join(where, "an engine header outside detail/ may not include <",
                                  target, "> (move it into detail/)"));
        }
        continue;
      }
      // <src-path> reaches the tree as well as "src-path" does (src/ is on the include path);
      // any other angled include is a system or library header.
      if (!fs::is_regular_file(root / target)) continue;
    } else if (std::regex_search(line, m, kQuoted)) {
      target = fs::path(m[1].str()).lexically_normal().generic_string();
      if (!fs::exists(root / target)) {
        problems.push_back(Join(where, "\"", target, "\" is not a file of the tree"));
        continue;
      }
    } else {
      continue;
    }
    const std::string to = FolderOf(table, target);
    if (to.empty()) {
      problems.push_back(
          Join(where, "\"", target, "\" is in a folder the layer table does not list"));
    } else if (!IsEngine(from) && IsEngine(to) && InDetail(target)) {
      problems.push_back(
          Join(where, from, " may not include the engine's detail header \"", target, "\""));
    } else if (publicEngineHeader && InDetail(target)) {
      problems.push_back(
          Join(where, "an engine header outside detail/ may not include the detail header \"",
               target, "\""));
    } else if (!Allowed(table, from, to)) {
      problems.push_back(Join(where, from, " may not include ", to, " (\"", target, "\")"));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: check_includes SRC_DIR LAYERS_FILE\n");
    return 2;
  }
  const fs::path root = argv[1];
  const fs::path tableFile = argv[2];
  std::vector<std::string> problems;
  Table table;
  if (!ReadTable(tableFile, table, problems) || !fs::is_directory(root)) {
    if (!fs::is_directory(root)) problems.push_back(Join(root.string(), ": not a folder"));
    for (const auto& p : problems) std::printf("%s\n", p.c_str());
    return 2;
  }
  CheckCycles(table, tableFile, problems);
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const auto ext = entry.path().extension();
    if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& file : files) CheckFile(table, root, file, problems);
  for (const auto& p : problems) std::printf("%s\n", p.c_str());
  std::printf("%zu files checked against %zu folders: %zu problems\n", files.size(),
              table.order.size(), problems.size());
  return problems.empty() ? 0 : 1;
}

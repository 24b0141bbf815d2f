// The level editor's texts and files, apart from the scene: snapping, the two layout texts, the
// level file names and the scene fragment. Plain functions, so each rule can be checked alone.
//
// "old" layout: a grid of tile numbers, one line per grid row, top row first, each line ended by
// "\n"; each cell is the tile's number (1-based in the "old" tile list) or 0 for an empty cell,
// each followed by ",". Reading splits at "\n" and leaves out the last piece, then splits each
// line at "," and leaves out the last piece, so text after the last "\n" or the last "," of a
// line is ignored; a cell of line i of n pieces stands at (column, n - i - 2).
//
// "new" layout: entries separated by ","; an entry is the tile's index (0-based in the "new" tile
// list), x, y and z separated by "@", the coordinates in the shortest text that reads back as
// the same float ("1.25", "-3", "0.1"), always with a "." whatever the language. z may be left
// out (it is then 0).
//
// Level files: DATA/TYPE/NAME.lvl, TYPE "old" or "new". A name is refused when it is empty or
// holds a path separator ("/" or "\"), "..", or a control character, so a file never lands
// outside its folder.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace zg::_10_Modules::LevelEditor {

inline constexpr std::string_view kOldLayout = "old";
inline constexpr std::string_view kNewLayout = "new";
inline constexpr std::string_view kLevelExtension = ".lvl";
inline constexpr std::string_view kFragmentExtension = ".json";

// value scaled by 100, rounded half to even, scaled back: 0.125 -> 0.12, 0.375 -> 0.38.
float SnapToHundredths(float value);
engine::Vector3 SnapToHundredths(const engine::Vector3& point);

// The "old" text of a grid given top row first.
std::string WriteOldLayout(const std::vector<std::vector<int>>& rowsTopFirst);

struct OldCell {
  int value = 0;  // the tile number, above 0
  int column = 0;
  int row = 0;  // n - i - 2 for line i of n pieces: the bottom line is row 0
};
// The cells above 0 of an "old" text. A cell that is not a whole number is left out and named in
// `problems` ("line 2, cell 3: 'x' is not a tile number").
std::vector<OldCell> ReadOldLayout(std::string_view text, std::vector<std::string>& problems);

struct NewEntry {
  int index = 0;  // 0-based in the "new" tile list
  engine::Vector3 position{0.0f};
};
std::string WriteNewLayout(const std::vector<NewEntry>& entries);
// The entries of a "new" text; empty entries are skipped, a malformed one is left out and named
// in `problems` ("entry 4 '2@x@1': 'x' is not a number").
std::vector<NewEntry> ReadNewLayout(std::string_view text, std::vector<std::string>& problems);
// The shortest text that reads back as the same float, with "." as the decimal point.
std::string FloatText(float value);

// Why a level name cannot be used, or nullopt when it can.
std::optional<std::string> LevelNameProblem(std::string_view name);
// DATA/TYPE/NAME.lvl.
std::filesystem::path LevelFile(const std::filesystem::path& dataFolder, std::string_view type,
                                std::string_view name);

struct SaveName {
  std::string name;                   // the name the file is saved under
  bool overwrite = false;             // the name ended in "*": an existing file is replaced
  std::vector<std::string> warnings;  // one per rename
};
// The name a save uses. "NAME*" saves over NAME. Otherwise, while a file of the name exists, the
// name gets "_" and a counter appended, the counter going 0, 1, 2... from one try to the next
// ("a" taken: "a_0"; "a_0" taken too: "a_0_1"), with the warning
// "<name>.lvl exists! Renaming to <new name>" for each.
SaveName ChooseSaveName(std::string_view levelName,
                        const std::function<bool(std::string_view name)>& exists);

// A placed object, for the scene fragment.
struct PlacedObject {
  std::string name;
  std::string templateName;
  engine::Vector3 position{0.0f};
};
inline constexpr int kFragmentFirstId = 9000;
// A scene file ({"objects": [...]}) holding each object as an instance of its template at its
// position, ids from kFragmentFirstId. It loads as a scene of its own, and its objects can be
// copied into a level's scene file.
std::string WriteSceneFragment(const std::vector<PlacedObject>& objects);

}  // namespace zg::_10_Modules::LevelEditor

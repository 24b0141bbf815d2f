#include "environment/level_editor/level_layout.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/charconv.h"

namespace zg::_10_Modules::LevelEditor {

namespace {

// Splits at every `separator`; n separators give n + 1 pieces.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(std::string_view text) {
  float value = 0.0f;
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto [end, ec] = engine::FromChars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// A snapped coordinate as the decimal it stands for (1.23f is written 1.23, not
// 1.2300000190734863).
double Decimal(float value) {
  const double hundredths = std::nearbyint(static_cast<double>(value) * 100.0);
  if (std::fabs(static_cast<double>(value) * 100.0 - hundredths) < 1e-3) return hundredths / 100.0;
  return static_cast<double>(value);
}

}  // namespace

float SnapToHundredths(float value) {
  if (!std::isfinite(value)) return value;
  const float scaled = value * 100.0f;
  float rounded = std::round(scaled);  // halves away from zero...
  if (std::fabs(scaled - std::trunc(scaled)) == 0.5f) {
    rounded = 2.0f * std::round(scaled / 2.0f);  // ...but a half goes to the even neighbour
  }
  return rounded / 100.0f;
}

engine::Vector3 SnapToHundredths(const engine::Vector3& point) {
  return {SnapToHundredths(point.x), SnapToHundredths(point.y), SnapToHundredths(point.z)};
}

std::string WriteOldLayout(const std::vector<std::vector<int>>& rowsTopFirst) {
  std::string text;
  for (const auto& row : rowsTopFirst) {
    for (const int cell : row) {
      text += std::to_string(cell);
      text += ',';
    }
    text += '\n';
  }
  return text;
}

std::vector<OldCell> ReadOldLayout(std::string_view text, std::vector<std::string>& problems) {
  std::vector<OldCell> cells;
  const std::vector<std::string_view> lines = Split(text, '\n');
  const int pieces = static_cast<int>(lines.size());
  for (int i = 0; i + 1 < pieces; ++i) {
    const std::vector<std::string_view> row = Split(lines[static_cast<std::size_t>(i)], ',');
    for (int column = 0; column + 1 < static_cast<int>(row.size()); ++column) {
      const std::string_view cell = row[static_cast<std::size_t>(column)];
      const auto value = ParseInt(cell);
      if (!value) {
        problems.push_back("line " + std::to_string(i + 1) + ", cell " +
                           std::to_string(column + 1) + ": '" + std::string(cell) +
                           "' is not a tile number");
        continue;
      }
      if (*value > 0) cells.push_back({*value, column, pieces - i - 2});
    }
  }
  return cells;
}

std::string FloatText(float value) {
  std::array<char, 32> buffer{};
  const auto [end, ec] = engine::ToChars(buffer.data(), buffer.data() + buffer.size(), value);
  if (ec != std::errc()) return "0";
  return std::string(buffer.data(), end);
}

std::string WriteNewLayout(const std::vector<NewEntry>& entries) {
  std::string text;
  for (const NewEntry& e : entries) {
    if (!text.empty()) text += ',';
    text += std::to_string(e.index);
    text += '@';
    text += FloatText(e.position.x);
    text += '@';
    text += FloatText(e.position.y);
    text += '@';
    text += FloatText(e.position.z);
  }
  return text;
}

std::vector<NewEntry> ReadNewLayout(std::string_view text, std::vector<std::string>& problems) {
  std::vector<NewEntry> entries;
  const std::vector<std::string_view> pieces = Split(text, ',');
  for (std::size_t n = 0; n < pieces.size(); ++n) {
    const std::string_view piece = pieces[n];
    if (piece.empty()) continue;
    const std::string where = "entry " + std::to_string(n + 1) + " '" + std::string(piece) + "'";
    const std::vector<std::string_view> parts = Split(piece, '@');
    if (parts.size() != 3 && parts.size() != 4) {
      problems.push_back(where + ": an entry is INDEX@X@Y or INDEX@X@Y@Z");
      continue;
    }
    NewEntry entry;
    const auto index = ParseInt(parts[0]);
    if (!index) {
      problems.push_back(where + ": '" + std::string(parts[0]) + "' is not a tile index");
      continue;
    }
    entry.index = *index;
    bool good = true;
    for (std::size_t k = 1; k < parts.size() && good; ++k) {
      const auto value = ParseFloat(parts[k]);
      if (!value) {
        problems.push_back(where + ": '" + std::string(parts[k]) + "' is not a number");
        good = false;
        break;
      }
      entry.position[static_cast<int>(k - 1)] = *value;
    }
    if (good) entries.push_back(entry);
  }
  return entries;
}

std::optional<std::string> LevelNameProblem(std::string_view name) {
  if (name.empty()) return "a level needs a name";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return "the name holds a control character";
    if (c == '/' || c == '\\') return "the name holds a path separator ('/' or '\\')";
  }
  if (name.find("..") != std::string_view::npos) return "the name holds \"..\"";
  return std::nullopt;
}

std::filesystem::path LevelFile(const std::filesystem::path& dataFolder, std::string_view type,
                                std::string_view name) {
  return dataFolder / std::string(type) / (std::string(name) + std::string(kLevelExtension));
}

SaveName ChooseSaveName(std::string_view levelName,
                        const std::function<bool(std::string_view name)>& exists) {
  SaveName out;
  if (!levelName.empty() && levelName.back() == '*') {
    out.name = std::string(levelName.substr(0, levelName.size() - 1));
    out.overwrite = true;
    return out;
  }
  out.name = std::string(levelName);
  for (int counter = 0; exists(out.name); ++counter) {
    const std::string taken = out.name;
    out.name += "_" + std::to_string(counter);
    out.warnings.push_back(taken + std::string(kLevelExtension) + " exists! Renaming to " +
                           out.name);
  }
  return out;
}

std::string WriteSceneFragment(const std::vector<PlacedObject>& objects) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  int id = kFragmentFirstId;
  for (const PlacedObject& o : objects) {
    nlohmann::ordered_json entry;
    entry["id"] = id++;
    entry["name"] = o.name;
    entry["template"] = o.templateName;
    entry["position"] = {
        {"x", Decimal(o.position.x)}, {"y", Decimal(o.position.y)}, {"z", Decimal(o.position.z)}};
    list.push_back(std::move(entry));
  }
  // One object a line, as the shipped scene files are written.
  std::string text = "{\n  \"objects\": [";
  for (std::size_t i = 0; i < list.size(); ++i) {
    text += i == 0 ? "\n    " : ",\n    ";
    text += list[i].dump();
  }
  text += list.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return text;
}

}  // namespace zg::_10_Modules::LevelEditor

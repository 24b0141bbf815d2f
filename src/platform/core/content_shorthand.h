// Short forms of content entries: one entry of a scene or template file that stands for several
// objects of the long form, expanded before the objects are built. The entry names its form by a
// key ("row", "arc", or one the game registers, such as "ground"):
//
//   {"id": 1003, "name": "Bone row", "position": {"x": 2, "y": 0},
//    "row": {"template": "Bone", "count": 5, "start": {"y": 0.6}, "step": {"x": 1}}}
//
// is the object "Bone row" at (2, 0) with five instances of "Bone" under it, at (0, 0.6),
// (1, 0.6) ... (4, 0.6) from it. "arc" takes the same fields and a "height": the instances rise
// along a parabola that is "height" above the straight line at its middle.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/assets.h"

namespace zg::engine {

// Ids for objects that a short form makes and must refer to (a row's children name their
// parent): negative and far from the ids people write, so they never meet a file's own.
class ShorthandIds {
 public:
  std::int64_t Take() { return next_--; }

 private:
  std::int64_t next_ = -1'000'000'000;
};

// Expands one entry: value is the entry's value under the form's key; out receives the
// long-form entries (the first stands for the entry itself and keeps its id). Returns false and
// sets error (without the file or object, which the caller adds) on a bad value.
using ShorthandExpander =
    std::function<bool(const Json& entry, const Json& value, ShorthandIds& ids,
                       std::vector<Json>& out, std::string& error)>;

class ContentShorthands {
 public:
  // Refuses a key taken already.
  static bool Register(std::string key, ShorthandExpander expand);
  static bool IsKey(std::string_view key);

  // The objects of a description with every short-form entry expanded, in place, in order.
  // where(entry, index) names an entry for errors; an entry that fails is left out.
  static Json Expand(const Json& objects,
                     const std::function<std::string(const Json&, std::size_t)>& where,
                     std::vector<std::string>& errors);
  // Whether any entry of the list uses a short form (when none does the list is used as it is).
  static bool AnyIn(const Json& objects);
};

// Helpers for expanders: a number field of a short form, with its default when left out.
bool ShorthandNumber(const Json& value, const char* key, double fallback, double& out,
                     std::string& error);
// A vector field ({"x", "y", "z"}, missing parts 0), with its default when left out.
bool ShorthandVector(const Json& value, const char* key, const Json& fallback, double out[3],
                     std::string& error);
// Refuses keys of a short form's value that are not in the list (a typo).
bool ShorthandKeys(const Json& value, std::initializer_list<std::string_view> known,
                   std::string& error);

}  // namespace zg::engine

// The names of the physics layers, so that content files can say "layer": "Ground" as well as
// "layer": 8. The game names its layers once at start-up (before any content is read).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zg::engine {

class LayerNames {
 public:
  static constexpr int kLayers = 32;
  // Names a layer (0..31); a name is given to one layer only, so a second layer under the same
  // name is refused.
  static bool Set(int layer, std::string name);
  // The layer's name, empty when it has none.
  static std::string_view Of(int layer);
  static std::optional<int> Find(std::string_view name);
  // "Default, Water or Ground" (for error messages).
  static std::string List();
};

}  // namespace zg::engine

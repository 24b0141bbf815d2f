#include "platform/core/layer_names.h"

#include <array>

namespace zg::engine {

namespace {
std::array<std::string, LayerNames::kLayers>& Names() {
  static std::array<std::string, LayerNames::kLayers> names = [] {
    std::array<std::string, LayerNames::kLayers> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}
}  // namespace

bool LayerNames::Set(int layer, std::string name) {
  if (layer < 0 || layer >= kLayers || name.empty()) return false;
  if (const auto other = Find(name); other && *other != layer) return false;
  Names()[static_cast<std::size_t>(layer)] = std::move(name);
  return true;
}

std::string_view LayerNames::Of(int layer) {
  if (layer < 0 || layer >= kLayers) return {};
  return Names()[static_cast<std::size_t>(layer)];
}

std::optional<int> LayerNames::Find(std::string_view name) {
  for (int i = 0; i < kLayers; ++i) {
    if (!name.empty() && Names()[static_cast<std::size_t>(i)] == name) return i;
  }
  return std::nullopt;
}

std::string LayerNames::List() {
  std::string out;
  std::size_t count = 0;
  for (const auto& n : Names()) count += n.empty() ? 0 : 1;
  std::size_t written = 0;
  for (const auto& n : Names()) {
    if (n.empty()) continue;
    if (written > 0) out += written + 1 == count ? " or " : ", ";
    out += n;
    ++written;
  }
  return out;
}

}  // namespace zg::engine

// The short form of a stretch of ground: one entry gives its extent, and the loader builds the
// solid grass box and the soil under it.
//
//   {"id": 1001, "name": "Ground -7 to 30", "ground": {"from": -7, "to": 30}}
//
// is the long form's two objects: "Ground -7 to 30", a box on the Ground layer from x -7 to 30
// whose top is at "top" (0) and which is "depth" (1) high, with a collider and a renderer with
// the "texture" ("Grass", repeated every two units); and "Soil -7 to 30" (the name with "Soil"
// for "Ground"; otherwise the name and " soil"), a box of the soil's colour "soil" (7) high under
// it, behind the grass, with no collider. "soil": 0 leaves the soil out (a step, a ledge);
// "depth": 0 leaves the grass out, so that the entry is only soil (the bed under water).
#include <string>

#include "common/layers.h"
#include "platform/core/content_shorthand.h"
#include "platform/rendering/sprite.h"

namespace zg::pieces {

namespace {

using engine::Json;

constexpr const char* kSoilColour = "#5e3d22";

std::string SoilName(const Json& entry) {
  std::string name = "GameObject";
  if (auto it = entry.find("name"); it != entry.end() && it->is_string())
    name = it->get<std::string>();
  if (name.rfind("Ground", 0) == 0) return "Soil" + name.substr(6);
  return name + " soil";
}

Json Box(double w, double h, double d) {
  return Json{{"x", w}, {"y", h}, {"z", d}};
}

bool ExpandGround(const Json& entry, const Json& value, engine::ShorthandIds&,
                  std::vector<Json>& out, std::string& error) {
  if (!value.is_object()) {
    error = "expected {\"from\": x, \"to\": x, \"top\": y, \"depth\": ..., \"soil\": ...}";
    return false;
  }
  if (!engine::ShorthandKeys(value, {"from", "to", "top", "depth", "soil", "texture", "z"}, error))
    return false;
  if (!value.contains("from") || !value.contains("to")) {
    error = "'from' and 'to': a stretch of ground needs both ends";
    return false;
  }
  double from = 0, to = 0, top = 0, depth = 0, soil = 0, z = 0;
  if (!engine::ShorthandNumber(value, "from", 0.0, from, error) ||
      !engine::ShorthandNumber(value, "to", 0.0, to, error) ||
      !engine::ShorthandNumber(value, "top", 0.0, top, error) ||
      !engine::ShorthandNumber(value, "depth", 1.0, depth, error) ||
      !engine::ShorthandNumber(value, "soil", 7.0, soil, error) ||
      !engine::ShorthandNumber(value, "z", 0.0, z, error)) {
    return false;
  }
  if (!(to > from)) {
    error = "'to' must lie to the right of 'from'";
    return false;
  }
  if (depth < 0 || soil < 0 || (depth == 0 && soil == 0)) {
    error = "'depth' and 'soil' are heights of 0 or more, and one of them more than 0";
    return false;
  }
  std::string texture = "Grass";
  if (auto it = value.find("texture"); it != value.end()) {
    if (!it->is_string()) {
      error = "'texture': expected the name of a texture";
      return false;
    }
    texture = it->get<std::string>();
  }
  const double width = to - from;
  const double centre = (from + to) / 2.0;
  Json base = entry;
  base.erase("ground");
  if (depth > 0) {
    Json grass = base;
    if (!grass.contains("layer")) grass["layer"] = "Ground";
    grass["position"] = Json{{"x", centre}, {"y", top - depth / 2.0}, {"z", z}};
    grass["components"] = Json::array(
        {Json{{"type", "BoxCollider"}, {"fields", {{"size", Box(width, depth, 2)}}}},
         Json{{"type", "BoxRenderer"},
              {"fields",
               {{"size", Box(width, depth, 2)},
                {"sortingOrder", 1},
                {"material",
                 {{"texture", texture}, {"textureScale", {{"x", width / 2.0}, {"y", 1}}}}}}}}});
    out.push_back(std::move(grass));
  }
  if (soil > 0) {
    // The entry's own id and name go to the grass; the soil is named after it.
    Json bed = depth > 0 ? Json{{"name", SoilName(entry)}} : base;
    bed["position"] = Json{{"x", centre}, {"y", top - depth - soil / 2.0}, {"z", z + 0.5}};
    bed["components"] = Json::array(
        {Json{{"type", "BoxRenderer"},
              {"fields",
               {{"size", Box(width, soil, 1)},
                {"sortingOrder", 1},
                {"material", {{"color", engine::Sprites::LookColour(kSoilColour)}}}}}}});
    for (const char* shared : {"parent", "active"}) {
      if (depth > 0 && base.contains(shared)) bed[shared] = base[shared];
    }
    out.push_back(std::move(bed));
  }
  return true;
}

struct Registrar {
  Registrar() { engine::ContentShorthands::Register("ground", ExpandGround); }
};
const Registrar kRegistrar;

}  // namespace

}  // namespace zg::pieces

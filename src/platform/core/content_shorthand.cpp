#include "platform/core/content_shorthand.h"

#include <cmath>
#include <map>

namespace zg::engine {

namespace {

std::map<std::string, ShorthandExpander, std::less<>>& Registry() {
  static std::map<std::string, ShorthandExpander, std::less<>> registry;
  return registry;
}

Json Position(const double p[3]) {
  return Json{{"x", p[0]}, {"y", p[1]}, {"z", p[2]}};
}

// "row" and "arc": instances of one template under the entry's object, start + i * step (and on
// an arc, 4 * height * t * (1 - t) higher, t going from 0 at the first to 1 at the last).
bool ExpandRow(const Json& entry, const Json& value, ShorthandIds& ids, std::vector<Json>& out,
               std::string& error, bool arc) {
  if (!value.is_object()) {
    error = "expected {\"template\": ..., \"count\": ..., \"start\": ..., \"step\": ...}";
    return false;
  }
  if (arc ? !ShorthandKeys(value, {"template", "count", "start", "step", "height"}, error)
          : !ShorthandKeys(value, {"template", "count", "start", "step"}, error)) {
    return false;
  }
  const auto t = value.find("template");
  if (t == value.end() || !t->is_string() || t->get_ref<const std::string&>().empty()) {
    error = "'template': expected the name of an object template";
    return false;
  }
  const auto c = value.find("count");
  if (c == value.end() || !c->is_number_integer() || c->get<std::int64_t>() < 1 ||
      c->get<std::int64_t>() > 1000) {
    error = "'count': expected a whole number from 1 to 1000";
    return false;
  }
  double start[3];
  double step[3];
  double height = 0.0;
  if (!ShorthandVector(value, "start", Json::object(), start, error) ||
      !ShorthandVector(value, "step", Json{{"x", 1}}, step, error)) {
    return false;
  }
  if (arc) {
    if (!value.contains("height")) {
      error = "'height': an arc needs the height of its middle above the straight line";
      return false;
    }
    if (!ShorthandNumber(value, "height", 0.0, height, error)) return false;
  }
  Json root = entry;
  root.erase(arc ? "arc" : "row");
  std::int64_t rootId = 0;
  if (auto id = root.find("id"); id != root.end() && id->is_number_integer()) {
    rootId = id->get<std::int64_t>();
  } else if (id == root.end()) {
    rootId = ids.Take();
    root["id"] = rootId;
  }
  out.push_back(std::move(root));
  const auto count = c->get<std::int64_t>();
  for (std::int64_t i = 0; i < count; ++i) {
    const double k = static_cast<double>(i);
    double p[3] = {start[0] + k * step[0], start[1] + k * step[1], start[2] + k * step[2]};
    if (arc && count > 1) {
      const double s = k / static_cast<double>(count - 1);
      p[1] += 4.0 * height * s * (1.0 - s);
    }
    out.push_back(Json{{"parent", rootId}, {"template", *t}, {"position", Position(p)}});
  }
  return true;
}

struct Registrar {
  Registrar() {
    ContentShorthands::Register(
        "row", [](const Json& entry, const Json& value, ShorthandIds& ids, std::vector<Json>& out,
                  std::string& error) { return ExpandRow(entry, value, ids, out, error, false); });
    ContentShorthands::Register(
        "arc", [](const Json& entry, const Json& value, ShorthandIds& ids, std::vector<Json>& out,
                  std::string& error) { return ExpandRow(entry, value, ids, out, error, true); });
  }
};
const Registrar kRegistrar;

}  // namespace

bool ContentShorthands::Register(std::string key, ShorthandExpander expand) {
  return Registry().emplace(std::move(key), std::move(expand)).second;
}

bool ContentShorthands::IsKey(std::string_view key) {
  return Registry().find(key) != Registry().end();
}

bool ContentShorthands::AnyIn(const Json& objects) {
  if (!objects.is_array()) return false;
  for (const Json& entry : objects) {
    if (!entry.is_object()) continue;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      if (IsKey(it.key())) return true;
    }
  }
  return false;
}

Json ContentShorthands::Expand(const Json& objects,
                               const std::function<std::string(const Json&, std::size_t)>& where,
                               std::vector<std::string>& errors) {
  Json expanded = Json::array();
  ShorthandIds ids;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const Json& entry = objects[i];
    std::vector<std::string> keys;
    if (entry.is_object()) {
      for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (IsKey(it.key())) keys.push_back(it.key());
      }
    }
    if (keys.empty()) {
      expanded.push_back(entry);
      continue;
    }
    const std::string& key = keys.front();
    if (keys.size() > 1) {
      errors.push_back(where(entry, i) + ": fields '" + key + "' and '" + keys[1] +
                       "': an entry uses one short form at most");
      continue;
    }
    if (entry.contains("template") || entry.contains("components")) {
      errors.push_back(where(entry, i) + ": field '" + key +
                       "': a short form makes its own objects (no \"template\" or \"components\")");
      continue;
    }
    std::vector<Json> out;
    std::string error;
    if (!Registry().find(key)->second(entry, entry[key], ids, out, error)) {
      std::string line = where(entry, i);
      line.append(": field '").append(key).append("': ").append(error);
      errors.push_back(std::move(line));
      continue;
    }
    for (Json& e : out) expanded.push_back(std::move(e));
  }
  return expanded;
}

bool ShorthandNumber(const Json& value, const char* key, double fallback, double& out,
                     std::string& error) {
  const auto it = value.find(key);
  if (it == value.end()) {
    out = fallback;
    return true;
  }
  if (!it->is_number() || !std::isfinite(it->get<double>()) || std::fabs(it->get<double>()) > 1e6) {
    error = std::string("'") + key + "': expected a number";
    return false;
  }
  out = it->get<double>();
  return true;
}

bool ShorthandVector(const Json& value, const char* key, const Json& fallback, double out[3],
                     std::string& error) {
  const auto it = value.find(key);
  const Json& v = it == value.end() ? fallback : *it;
  if (!v.is_object()) {
    error = std::string("'") + key + "': expected {\"x\", \"y\", \"z\"}";
    return false;
  }
  const char* parts[3] = {"x", "y", "z"};
  for (const auto& [k, ignored] : v.items()) {
    if (k != "x" && k != "y" && k != "z") {
      error = std::string("'") + key + "': no part '" + k + "' (expected x, y, z)";
      return false;
    }
  }
  for (int i = 0; i < 3; ++i) {
    if (!ShorthandNumber(v, parts[i], 0.0, out[i], error)) {
      error = std::string("'").append(key).append("': ").append(error);
      return false;
    }
  }
  return true;
}

bool ShorthandKeys(const Json& value, std::initializer_list<std::string_view> known,
                   std::string& error) {
  for (auto it = value.begin(); it != value.end(); ++it) {
    bool ok = false;
    for (std::string_view k : known) ok = ok || it.key() == k;
    if (!ok) {
      error = "'" + it.key() + "': no such field";
      return false;
    }
  }
  return true;
}

}  // namespace zg::engine

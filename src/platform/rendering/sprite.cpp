// Sprite definitions and their rasteriser.
//
// Every shape is drawn through its signed distance (negative inside, in pixels): a pixel is
// covered by clamp(0.5 - d), which gives edges one pixel of smoothing; an outline of width w is
// the band -w < d < 0. Shapes are laid over each other in list order ("over" compositing with
// premultiplied alpha). Coordinates are picture pixels, x right and y down from the top-left.
#include "platform/rendering/sprite.h"
#include "platform/core/assets.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <mutex>

#include "platform/base/json_read.h"
#include "platform/base/log.h"
#include "platform/core/reflect.h"

namespace zg::engine {

namespace {

constexpr int kMaxSide = 2048;
constexpr int kPlaceholderSide = 16;

// ------------------------------------------------------------------------------------------
// Reading a definition

// Reads the fields of one JSON object, noting problems as "where: field 'x': problem".
class FieldReader {
 public:
  FieldReader(const Json& object, std::string where, std::vector<std::string>& errors)
      : object_(object), where_(std::move(where)), errors_(errors) {}

  bool Has(const char* key) const { return object_.contains(key) && !object_[key].is_null(); }

  void Fail(const std::string& key, const std::string& problem) {
    errors_.push_back((where_.empty() ? "" : where_ + ": ") + "field '" + key + "': " + problem);
  }

  void Number(const char* key, float& out, float min, float max, bool required = false) {
    if (!Has(key)) {
      if (required) Fail(key, "missing");
      return;
    }
    const Json& v = object_[key];
    if (!v.is_number()) return Fail(key, "expected a number");
    const double value =
        v.get<double>();  // compared before it is made a float, which it may not fit
    if (!std::isfinite(value) || value < min || value > max) {
      return Fail(key, "expected a number from " + Text(min) + " to " + Text(max));
    }
    out = static_cast<float>(value);
  }

  void Point(const char* key, Vector2& out, bool required = false) {
    if (!Has(key)) {
      if (required) Fail(key, "missing");
      return;
    }
    std::string err;
    Vector2 read{0.0f};
    if (!JsonCodec<Vector2>::Read(object_[key], read, ReadOptions{}, err)) return Fail(key, err);
    if (!InReach(read)) return Fail(key, kOutOfReach);
    out = read;
  }

  // Positions reach as far as sizes do; further ones would overflow the pixel loop's bounds.
  static constexpr float kReach = 1e9f;
  static constexpr const char* kOutOfReach = "expected x and y from -1000000000 to 1000000000";
  static bool InReach(Vector2 p) { return std::abs(p.x) <= kReach && std::abs(p.y) <= kReach; }

  bool ColorValue(const std::string& key, const Json& v, Color& out) {
    std::string err;
    if (!JsonCodec<Color>::Read(v, out, ReadOptions{}, err)) {
      Fail(key, err);
      return false;
    }
    return true;
  }

  void RejectUnknown(std::initializer_list<const char*> known) {
    if (!object_.is_object()) return;
    for (auto it = object_.begin(); it != object_.end(); ++it) {
      bool found = false;
      for (const char* k : known) found = found || it.key() == k;
      if (!found) Fail(it.key(), "no such field");
    }
  }

  const Json& object() const { return object_; }
  const std::string& where() const { return where_; }

 private:
  static std::string Text(float v) {
    if (v >= 1e8f) return "any size";
    return fmt::format("{}", v);
  }
  const Json& object_;
  std::string where_;
  std::vector<std::string>& errors_;
};

enum class ShapeType { Rect, Circle, Ellipse, Polygon, Line };
enum class FillKind { None, Solid, Linear, Radial };

struct Fill {
  FillKind kind = FillKind::None;
  Color from{1, 1, 1, 1};
  Color to{1, 1, 1, 1};
  float angle = 90.0f;  // linear: degrees, 0 runs left to right, 90 top to bottom
};

struct Shape {
  ShapeType type = ShapeType::Rect;
  Vector2 min{0, 0};  // rect
  Vector2 size{0, 0};
  float cornerRadius = 0.0f;
  Vector2 center{0, 0};  // circle, ellipse
  Vector2 radius{0, 0};
  std::vector<Vector2> points;  // polygon
  Vector2 from{0, 0};           // line
  Vector2 to{0, 0};
  float width = 1.0f;
  Fill fill;
  bool hasOutline = false;
  Color outline{0, 0, 0, 1};
  float outlineWidth = 0.0f;
  float opacity = 1.0f;
  // Bounds in pixels, for gradients and the pixel loop.
  Vector2 boundsMin{0, 0};
  Vector2 boundsMax{0, 0};
};

void ReadFill(FieldReader& r, Fill& fill) {
  if (!r.Has("fill")) return;
  const Json& v = r.object()["fill"];
  if (v.is_object() && (v.contains("gradient") || v.contains("radial"))) {
    const bool radial = v.contains("radial");
    const Json& stops = radial ? v["radial"] : v["gradient"];
    const std::string key = radial ? "fill.radial" : "fill.gradient";
    if (!stops.is_array() || stops.size() != 2) {
      r.Fail(key, "expected a list of two colours");
      return;
    }
    if (!r.ColorValue(key + "[0]", stops[0], fill.from)) return;
    if (!r.ColorValue(key + "[1]", stops[1], fill.to)) return;
    fill.kind = radial ? FillKind::Radial : FillKind::Linear;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it.key() == "angle" && !radial) {
        if (!it->is_number() || !std::isfinite(it->get<float>())) {
          r.Fail("fill.angle", "expected a number");
        } else {
          fill.angle = it->get<float>();
        }
      } else if (it.key() != "gradient" && it.key() != "radial") {
        r.Fail("fill." + it.key(), "no such field");
      }
    }
    return;
  }
  if (r.ColorValue("fill", v, fill.from)) {
    fill.kind = FillKind::Solid;
    fill.to = fill.from;
  }
}

bool ReadShape(const Json& entry, const std::string& where, Shape& s,
               std::vector<std::string>& errors) {
  const std::size_t before = errors.size();
  if (!entry.is_object()) {
    errors.push_back(where + ": expected an object");
    return false;
  }
  FieldReader r(entry, where, errors);
  const std::string type = entry.contains("type") && entry["type"].is_string()
                               ? entry["type"].get<std::string>()
                               : std::string();
  constexpr float kBig = FieldReader::kReach;
  if (type == "rect") {
    s.type = ShapeType::Rect;
    r.Number("x", s.min.x, -kBig, kBig);
    r.Number("y", s.min.y, -kBig, kBig);
    r.Number("width", s.size.x, 0.0f, kBig, true);
    r.Number("height", s.size.y, 0.0f, kBig, true);
    r.Number("cornerRadius", s.cornerRadius, 0.0f, kBig);
    s.cornerRadius = std::min(s.cornerRadius, std::min(s.size.x, s.size.y) * 0.5f);
    s.boundsMin = s.min;
    s.boundsMax = s.min + s.size;
    r.RejectUnknown({"type", "x", "y", "width", "height", "cornerRadius", "fill", "outline",
                     "outlineWidth", "opacity"});
  } else if (type == "circle" || type == "ellipse") {
    s.type = type == "circle" ? ShapeType::Circle : ShapeType::Ellipse;
    r.Point("center", s.center, true);
    if (s.type == ShapeType::Circle) {
      r.Number("radius", s.radius.x, 0.0f, kBig, true);
      s.radius.y = s.radius.x;
    } else {
      r.Point("radius", s.radius, true);
      if (!(s.radius.x >= 0.0f && s.radius.y >= 0.0f))
        r.Fail("radius", "expected sizes of 0 or more");
    }
    s.boundsMin = s.center - s.radius;
    s.boundsMax = s.center + s.radius;
    r.RejectUnknown({"type", "center", "radius", "fill", "outline", "outlineWidth", "opacity"});
  } else if (type == "polygon") {
    s.type = ShapeType::Polygon;
    if (!entry.contains("points")) {
      r.Fail("points", "missing");
    } else {
      std::string err;
      if (!JsonCodec<std::vector<Vector2>>::Read(entry["points"], s.points, ReadOptions{}, err)) {
        r.Fail("points", err);
      } else if (s.points.size() < 3) {
        r.Fail("points", "expected at least 3 points");
      }
      for (std::size_t i = 0; i < s.points.size(); ++i) {
        if (!FieldReader::InReach(s.points[i])) {
          r.Fail("points[" + std::to_string(i) + "]", FieldReader::kOutOfReach);
          s.points.clear();
          break;
        }
      }
    }
    if (!s.points.empty()) {
      s.boundsMin = s.boundsMax = s.points[0];
      for (const Vector2& p : s.points) {
        s.boundsMin = glm::min(s.boundsMin, p);
        s.boundsMax = glm::max(s.boundsMax, p);
      }
    }
    r.RejectUnknown({"type", "points", "fill", "outline", "outlineWidth", "opacity"});
  } else if (type == "line") {
    s.type = ShapeType::Line;
    r.Point("from", s.from, true);
    r.Point("to", s.to, true);
    r.Number("width", s.width, 0.0f, kBig);
    s.boundsMin = glm::min(s.from, s.to) - Vector2(s.width * 0.5f);
    s.boundsMax = glm::max(s.from, s.to) + Vector2(s.width * 0.5f);
    r.RejectUnknown({"type", "from", "to", "width", "fill", "opacity"});
  } else {
    r.Fail("type", "expected \"rect\", \"circle\", \"ellipse\", \"polygon\" or \"line\"");
    return false;
  }
  ReadFill(r, s.fill);
  if (s.type == ShapeType::Line && s.fill.kind == FillKind::None) {
    s.fill.kind = FillKind::Solid;  // a line is its stroke
  }
  if (r.Has("outline")) s.hasOutline = r.ColorValue("outline", entry["outline"], s.outline);
  if (s.hasOutline) s.outlineWidth = 1.0f;
  r.Number("outlineWidth", s.outlineWidth, 0.0f, 1e6f);
  r.Number("opacity", s.opacity, 0.0f, 1.0f);
  return errors.size() == before;
}

// ------------------------------------------------------------------------------------------
// Drawing

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.0f ? Clamp01(glm::dot(p - a, ab) / len2) : 0.0f;
  return glm::length(p - (a + ab * t));
}

float Distance(const Shape& s, Vector2 p) {
  switch (s.type) {
    case ShapeType::Rect: {
      const Vector2 half = s.size * 0.5f;
      const Vector2 q = glm::abs(p - (s.min + half)) - (half - Vector2(s.cornerRadius));
      return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) -
             s.cornerRadius;
    }
    case ShapeType::Circle:
      return glm::length(p - s.center) - s.radius.x;
    case ShapeType::Ellipse: {
      const Vector2 r = glm::max(s.radius, Vector2(1e-3f));
      const Vector2 q = p - s.center;
      const float k0 = glm::length(q / r);
      const float k1 = glm::length(q / (r * r));
      if (k1 <= 0.0f) return -std::min(r.x, r.y);
      return k0 * (k0 - 1.0f) / k1;
    }
    case ShapeType::Polygon: {
      float best = 1e30f;
      bool inside = false;
      const std::size_t n = s.points.size();
      for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 a = s.points[i];
        const Vector2 b = s.points[j];
        best = std::min(best, SegmentDistance(p, a, b));
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
          inside = !inside;
        }
      }
      return inside ? -best : best;
    }
    case ShapeType::Line:
      return SegmentDistance(p, s.from, s.to) - s.width * 0.5f;
  }
  return 1e30f;
}

Color Lerp(const Color& a, const Color& b, float t) {
  return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
               a.a + (b.a - a.a) * t};
}

Color FillAt(const Shape& s, Vector2 p) {
  switch (s.fill.kind) {
    case FillKind::None:
      return Color{0, 0, 0, 0};
    case FillKind::Solid:
      return s.fill.from;
    case FillKind::Linear: {
      const float a = glm::radians(s.fill.angle);
      const Vector2 dir{std::cos(a), std::sin(a)};
      const Vector2 half = (s.boundsMax - s.boundsMin) * 0.5f;
      const float reach = std::abs(dir.x) * half.x + std::abs(dir.y) * half.y;
      const float t =
          reach > 0.0f ? glm::dot(p - (s.boundsMin + half), dir) / (2.0f * reach) + 0.5f : 0.5f;
      return Lerp(s.fill.from, s.fill.to, Clamp01(t));
    }
    case FillKind::Radial: {
      const Vector2 half = (s.boundsMax - s.boundsMin) * 0.5f;
      const float reach = std::max(half.x, half.y);
      const float t = reach > 0.0f ? glm::length(p - (s.boundsMin + half)) / reach : 0.0f;
      return Lerp(s.fill.from, s.fill.to, Clamp01(t));
    }
  }
  return Color{};
}

// Premultiplied RGBA floats, composited with "over".
struct Canvas {
  int width;
  int height;
  std::vector<float> px;

  Canvas(int w, int h) : width(w), height(h), px(static_cast<std::size_t>(w) * h * 4, 0.0f) {}

  // Lays a premultiplied colour (r, g, b already times a) over the pixel.
  void OverPremultiplied(int x, int y, float r, float g, float b, float a) {
    if (a <= 0.0f) return;
    float* d = &px[(static_cast<std::size_t>(y) * width + x) * 4];
    const float keep = 1.0f - a;
    d[0] = r + d[0] * keep;
    d[1] = g + d[1] * keep;
    d[2] = b + d[2] * keep;
    d[3] = a + d[3] * keep;
  }
  void Over(int x, int y, const Color& c, float coverage) {
    const float a = c.a * coverage;
    OverPremultiplied(x, y, c.r * a, c.g * a, c.b * a, a);
  }

  void Draw(const Shape& s) {
    // The bounds are cut to the picture before they become pixel indexes, so no shape, however
    // far it reaches, makes an index the int cannot hold.
    const float grow = s.outlineWidth + 1.0f;
    const auto pixel = [](float v, int last) {
      if (!(v > -1.0f)) return -1;  // NaN too
      if (!(v < static_cast<float>(last) + 1.0f)) return last + 1;
      return static_cast<int>(v);
    };
    const int x0 = std::max(0, pixel(std::floor(s.boundsMin.x - grow), width - 1));
    const int y0 = std::max(0, pixel(std::floor(s.boundsMin.y - grow), height - 1));
    const int x1 = std::min(width - 1, pixel(std::ceil(s.boundsMax.x + grow), width - 1));
    const int y1 = std::min(height - 1, pixel(std::ceil(s.boundsMax.y + grow), height - 1));
    const bool outlined = s.hasOutline && s.outlineWidth > 0.0f;
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        const float d = Distance(s, p);
        const float cover = Clamp01(0.5f - d);
        if (cover <= 0.0f) continue;
        // The fill inside the outline band, the band itself outside it.
        const float inner = outlined ? Clamp01(0.5f - (d + s.outlineWidth)) : cover;
        const float band = cover - inner;
        const Color f = s.fill.kind == FillKind::None ? Color{0, 0, 0, 0} : FillAt(s, p);
        const float fa = f.a * inner * s.opacity;
        const float oa = outlined ? s.outline.a * band * s.opacity : 0.0f;
        OverPremultiplied(x, y, f.r * fa + s.outline.r * oa, f.g * fa + s.outline.g * oa,
                          f.b * fa + s.outline.b * oa, fa + oa);
      }
    }
  }

  PixelImage ToImage() const {
    PixelImage out(width, height);
    for (std::size_t i = 0; i < px.size(); i += 4) {
      const float a = Clamp01(px[i + 3]);
      for (std::size_t c = 0; c < 3; ++c) {
        const float straight = a > 0.0f ? Clamp01(px[i + c] / a) : 0.0f;
        out.rgba[i + c] = static_cast<std::uint8_t>(std::lround(straight * 255.0f));
      }
      out.rgba[i + 3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
    }
    return out;
  }
};

// ------------------------------------------------------------------------------------------
// The cache

struct Registry {
  std::mutex mutex;
  std::map<std::string, SpritePtr, std::less<>> registered;
  std::map<std::string, SpritePtr, std::less<>> built;
  SpriteLook look;
  std::map<std::string, SpritePtr, std::less<>> looked;  // built under the current look
};

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Swaps every colour text of a definition that the palette names ("#rrggbb" or "#rrggbbaa":
// the alpha digits are kept).
void Recolour(Json& value, const std::map<std::string, std::string, std::less<>>& palette) {
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (text.size() != 7 && text.size() != 9) return;
    if (text[0] != '#') return;
    const std::string key = Lower(std::string_view(text).substr(0, 7));
    if (auto it = palette.find(key); it != palette.end()) {
      value = it->second + (text.size() == 9 ? text.substr(7) : std::string());
    }
  } else if (value.is_array() || value.is_object()) {
    for (auto& item : value) Recolour(item, palette);
  }
}

Registry& TheRegistry() {
  static Registry* r = new Registry();  // lives to the end, so late users never see it gone
  return *r;
}

SpritePtr Renamed(const SpritePtr& sprite, std::string name) {
  auto copy = std::make_shared<SpriteImage>(*sprite);
  copy->name = std::move(name);
  return copy;
}

}  // namespace

SpritePtr Sprites::Placeholder() {
  static const SpritePtr placeholder = [] {
    auto s = std::make_shared<SpriteImage>();
    s->name = "<placeholder>";
    s->placeholder = true;
    s->pixelsPerUnit = static_cast<float>(kPlaceholderSide);
    s->pixels = PixelImage(kPlaceholderSide, kPlaceholderSide);
    for (int y = 0; y < kPlaceholderSide; ++y) {
      for (int x = 0; x < kPlaceholderSide; ++x) {
        const bool light = ((x / 4) + (y / 4)) % 2 == 0;
        s->pixels.Set(x, y, light ? Color{1, 0, 1, 1} : Color{0.5f, 0, 0.5f, 1});
      }
    }
    return SpritePtr(s);
  }();
  return placeholder;
}

namespace {

// A definition read and checked: what drawing it at any size needs.
struct Definition {
  float width = 0.0f;
  float height = 0.0f;
  Color background{0, 0, 0, 0};
  std::vector<Shape> shapes;
};

// Reads a definition into `out` and the sprite's own fields; false (with errors) when it has a
// fault.
bool ReadDefinition(const Json& definition, SpriteImage* sprite, Definition& out,
                    std::vector<std::string>& errors) {
  const std::size_t before = errors.size();
  if (!definition.is_object()) {
    errors.emplace_back("expected an object with \"width\", \"height\" and \"shapes\"");
    return false;
  }
  FieldReader r(definition, "", errors);
  SpriteImage ignored;
  SpriteImage& s = sprite != nullptr ? *sprite : ignored;
  r.Number("width", out.width, 1.0f, static_cast<float>(kMaxSide), true);
  r.Number("height", out.height, 1.0f, static_cast<float>(kMaxSide), true);
  r.Number("pixelsPerUnit", s.pixelsPerUnit, 0.001f, 1e6f);
  r.Point("pivot", s.pivot);
  if (r.Has("background")) r.ColorValue("background", definition["background"], out.background);
  r.RejectUnknown({"width", "height", "pixelsPerUnit", "pivot", "background", "shapes"});
  if (definition.contains("shapes")) {
    const Json& list = definition["shapes"];
    if (!list.is_array()) {
      r.Fail("shapes", "expected a list");
    } else {
      for (std::size_t i = 0; i < list.size(); ++i) {
        Shape shape;
        if (ReadShape(list[i], "shapes[" + std::to_string(i) + "]", shape, errors)) {
          out.shapes.push_back(std::move(shape));
        }
      }
    }
  }
  return errors.size() == before;
}

// A shape taken to a canvas `scale` times the definition's size (per axis): its geometry is
// scaled, so edges keep one canvas pixel of smoothing at every size; a circle scaled unevenly
// becomes an ellipse, and widths scale by the mean of the two.
Shape Scaled(Shape s, Vector2 scale) {
  if (scale == Vector2{1.0f, 1.0f}) return s;
  const float k = (scale.x + scale.y) * 0.5f;
  s.min *= scale;
  s.size *= scale;
  s.cornerRadius =
      std::min(s.cornerRadius * std::min(scale.x, scale.y), std::min(s.size.x, s.size.y) * 0.5f);
  s.center *= scale;
  s.radius *= scale;
  if (s.type == ShapeType::Circle && scale.x != scale.y) s.type = ShapeType::Ellipse;
  for (Vector2& p : s.points) p *= scale;
  s.from *= scale;
  s.to *= scale;
  s.width *= k;
  s.outlineWidth *= k;
  s.boundsMin *= scale;
  s.boundsMax *= scale;
  if (s.type == ShapeType::Line) {
    // The bounds of a line include half its width each side, which scales with k.
    s.boundsMin = glm::min(s.from, s.to) - Vector2(s.width * 0.5f);
    s.boundsMax = glm::max(s.from, s.to) + Vector2(s.width * 0.5f);
  }
  return s;
}

PixelImage DrawDefinition(const Definition& d, int w, int h) {
  Canvas canvas(w, h);
  const Vector2 scale{static_cast<float>(w) / std::max(1.0f, std::round(d.width)),
                      static_cast<float>(h) / std::max(1.0f, std::round(d.height))};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) canvas.Over(x, y, d.background, 1.0f);
  }
  for (const Shape& s : d.shapes) canvas.Draw(Scaled(s, scale));
  return canvas.ToImage();
}

// A picture resampled to another size by averaging the source pixels each target pixel covers
// (premultiplied, so clear pixels do not darken edges); for pictures made by code.
PixelImage Resample(const PixelImage& src, int w, int h) {
  PixelImage out(w, h);
  const float sx = static_cast<float>(src.width) / static_cast<float>(w);
  const float sy = static_cast<float>(src.height) / static_cast<float>(h);
  for (int y = 0; y < h; ++y) {
    const float fy0 = static_cast<float>(y) * sy;
    const float fy1 = fy0 + sy;
    for (int x = 0; x < w; ++x) {
      const float fx0 = static_cast<float>(x) * sx;
      const float fx1 = fx0 + sx;
      float acc[4] = {0, 0, 0, 0};
      float total = 0.0f;
      const int iy1 = std::min(src.height, static_cast<int>(std::ceil(fy1)));
      const int ix1 = std::min(src.width, static_cast<int>(std::ceil(fx1)));
      for (int iy = static_cast<int>(fy0); iy < iy1; ++iy) {
        const float wy =
            std::min(fy1, static_cast<float>(iy + 1)) - std::max(fy0, static_cast<float>(iy));
        for (int ix = static_cast<int>(fx0); ix < ix1; ++ix) {
          const float wx =
              std::min(fx1, static_cast<float>(ix + 1)) - std::max(fx0, static_cast<float>(ix));
          const float wgt = wx * wy;
          const std::uint8_t* p = src.Pixel(ix, iy);
          const float a = static_cast<float>(p[3]) / 255.0f;
          acc[0] += static_cast<float>(p[0]) * a * wgt;
          acc[1] += static_cast<float>(p[1]) * a * wgt;
          acc[2] += static_cast<float>(p[2]) * a * wgt;
          acc[3] += a * wgt;
          total += wgt;
        }
      }
      std::uint8_t* d = out.rgba.data() + (static_cast<std::size_t>(y) * w + x) * 4;
      if (total <= 0.0f || acc[3] <= 0.0f) continue;
      for (int c = 0; c < 3; ++c) {
        d[c] = static_cast<std::uint8_t>(std::lround(std::clamp(acc[c] / acc[3], 0.0f, 255.0f)));
      }
      d[3] = static_cast<std::uint8_t>(std::lround(Clamp01(acc[3] / total) * 255.0f));
    }
  }
  return out;
}

}  // namespace

SpritePtr Sprites::Build(const Json& definition, std::string name,
                         std::vector<std::string>& errors) {
  auto sprite = std::make_shared<SpriteImage>();
  sprite->name = name;
  Definition d;
  if (!ReadDefinition(definition, sprite.get(), d, errors)) {
    return Renamed(Placeholder(), std::move(name));
  }
  sprite->pixels = DrawDefinition(d, static_cast<int>(std::lround(d.width)),
                                  static_cast<int>(std::lround(d.height)));
  sprite->definition = std::make_shared<const Json>(definition);
  return sprite;
}

PixelImage Sprites::DrawAtSize(const SpriteImage& sprite, int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return {};
  if (sprite.pixels.width == width && sprite.pixels.height == height) return sprite.pixels;
  if (sprite.definition) {
    Definition d;
    std::vector<std::string> errors;
    if (ReadDefinition(*sprite.definition, nullptr, d, errors)) {
      return DrawDefinition(d, width, height);
    }
  }
  if (sprite.pixels.empty()) return {};
  return Resample(sprite.pixels, width, height);
}

std::filesystem::path Sprites::File(std::string_view name) {
  return Assets::Root() / "sprites" / (std::string(name) + ".json");
}

namespace {

// Builds the sprite file `file` (named `name`), with the palette applied; the placeholder, with
// the errors logged, when it is missing or broken.
SpritePtr BuildFile(std::string_view file, const std::string& name,
                    const std::map<std::string, std::string, std::less<>>& palette) {
  if (!Assets::IsSafeName(file)) {
    Log::Errorf(
        "There is no sprite '{}' (sprite names are file names in {}); drawn as the "
        "magenta placeholder",
        file, (Assets::Root() / "sprites").string());
    return Renamed(Sprites::Placeholder(), name);
  }
  const std::filesystem::path path = Sprites::File(file);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    Log::Errorf("There is no sprite '{}' ({} does not exist); drawn as the magenta placeholder",
                file, path.string());
    return Renamed(Sprites::Placeholder(), name);
  }
  std::string error;
  auto json = Assets::ReadJsonFile(path, error);
  if (!json) {
    Log::Errorf("{}; the sprite '{}' is drawn as the magenta placeholder", error, file);
    return Renamed(Sprites::Placeholder(), name);
  }
  if (!palette.empty()) Recolour(*json, palette);
  SpritePtr made;
  std::vector<std::string> errors;
  if (std::string failure = CatchReadFailure([&] { made = Sprites::Build(*json, name, errors); });
      !failure.empty()) {
    errors.push_back(std::move(failure));
    made = Renamed(Sprites::Placeholder(), name);
  }
  for (const auto& e : errors) {
    Log::Errorf("{}: {}; the sprite is drawn as the magenta placeholder", path.string(), e);
  }
  return made;
}

}  // namespace

SpritePtr Sprites::Get(std::string_view name) {
  Registry& reg = TheRegistry();
  {
    std::lock_guard lock(reg.mutex);
    if (auto it = reg.registered.find(name); it != reg.registered.end()) return it->second;
    if (auto it = reg.built.find(name); it != reg.built.end()) return it->second;
  }
  SpritePtr made = BuildFile(name, std::string(name), {});
  std::lock_guard lock(reg.mutex);
  auto [it, inserted] = reg.built.emplace(std::string(name), made);
  return it->second;
}

void Sprites::SetLook(SpriteLook look) {
  std::map<std::string, std::string, std::less<>> palette;
  for (auto& [from, to] : look.palette) palette[Lower(from)] = to;
  look.palette = std::move(palette);
  Registry& reg = TheRegistry();
  std::lock_guard lock(reg.mutex);
  reg.look = std::move(look);
  reg.looked.clear();
}

std::string Sprites::LookName() {
  Registry& reg = TheRegistry();
  std::lock_guard lock(reg.mutex);
  return reg.look.name;
}

SpritePtr Sprites::GetLooked(std::string_view name) {
  Registry& reg = TheRegistry();
  std::string file(name);
  std::map<std::string, std::string, std::less<>> palette;
  {
    std::lock_guard lock(reg.mutex);
    if (reg.look.name.empty()) {
      file.clear();  // the plain look: the ordinary sprite
    } else {
      if (auto it = reg.looked.find(name); it != reg.looked.end()) return it->second;
      if (auto v = reg.look.variants.find(name); v != reg.look.variants.end()) file = v->second;
      // A sprite made by code has no definition to recolour: it is drawn as it is.
      if (auto r = reg.registered.find(file); r != reg.registered.end()) return r->second;
      palette = reg.look.palette;
    }
  }
  if (file.empty()) return Get(name);
  SpritePtr made = BuildFile(file, std::string(name), palette);
  std::lock_guard lock(reg.mutex);
  auto [it, inserted] = reg.looked.emplace(std::string(name), made);
  return it->second;
}

std::string Sprites::LookColour(std::string_view colour) {
  Json value = std::string(colour);
  Registry& reg = TheRegistry();
  std::lock_guard lock(reg.mutex);
  Recolour(value, reg.look.palette);
  return value.get<std::string>();
}

bool Sprites::Exists(std::string_view name) {
  Registry& reg = TheRegistry();
  {
    std::lock_guard lock(reg.mutex);
    if (reg.registered.count(name) != 0) return true;
  }
  std::error_code ec;
  return Assets::IsSafeName(name) && std::filesystem::is_regular_file(File(name), ec);
}

void Sprites::Register(std::string name, SpriteImage image) {
  image.name = name;
  auto ptr = std::make_shared<const SpriteImage>(std::move(image));
  Registry& reg = TheRegistry();
  std::lock_guard lock(reg.mutex);
  reg.registered[std::move(name)] = std::move(ptr);
}

void Sprites::Unregister(std::string_view name) {
  Registry& reg = TheRegistry();
  std::lock_guard lock(reg.mutex);
  if (auto it = reg.registered.find(name); it != reg.registered.end()) reg.registered.erase(it);
}

void Sprites::ClearCache() {
  Registry& reg = TheRegistry();
  std::lock_guard lock(reg.mutex);
  reg.built.clear();
  reg.looked.clear();
}

std::vector<std::string> Sprites::FileNames() {
  std::vector<std::string> names;
  std::error_code ec;
  const auto dir = Assets::Root() / "sprites";
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace zg::engine

// Material: how a renderer fills its shape — a colour, and optionally a texture (a sprite by
// name, see sprite.h) placed with an offset and a scale.
//
// Renderers hold materials through shared pointers: renderers given the same pointer share it
// (change its colour and all of them change), and Renderer::material() gives a renderer its own
// copy the first time it is asked for, so a change there stays on that renderer.
//
// In content a material is an object of the fields below, or just a colour text for a plain
// material: "material": {"color": "#ffcc00", "texture": "Grass", "textureScale": {"x": 4, "y": 1}}
// or "material": "#ffcc00". A texture that names no sprite is drawn with the magenta
// placeholder (see sprite.h) and logged once, naming the object and the field.
#pragma once

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/core/reflect.h"

namespace zg::engine {

struct Material {
  std::string name;                     // shown in logs and tools; may be empty
  Color color{1.0f, 1.0f, 1.0f, 1.0f};  // multiplies the texture when there is one
  std::string texture;                  // a sprite name; empty: the plain colour
  Vector2 textureOffset{0.0f, 0.0f};    // in texture widths: 0.5 moves the picture half over
  Vector2 textureScale{1.0f, 1.0f};     // repeats across the shape: 2 shows the picture twice

  bool operator==(const Material&) const = default;

  template <class F>
  static void Reflect(F& f) {
    f.Field("name", &Material::name);
    f.Field("color", &Material::color);
    f.Field("texture", &Material::texture);
    f.Field("textureOffset", &Material::textureOffset);
    f.Field("textureScale", &Material::textureScale);
  }
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr MakeMaterial(Color color, std::string texture = {}) {
  auto m = std::make_shared<Material>();
  m->color = color;
  m->texture = std::move(texture);
  return m;
}

// A shared material in content: an object of Material's fields, a colour text, or null.
template <>
struct JsonCodec<MaterialPtr> {
  static void Write(const MaterialPtr& v, Json& out, const ReadOptions& opt) {
    if (!v) {
      out = nullptr;
      return;
    }
    WriteFields(*v, out, opt);
  }
  static bool Read(const Json& in, MaterialPtr& v, const ReadOptions& opt, std::string& err) {
    if (in.is_null()) {
      v.reset();
      return true;
    }
    auto m = std::make_shared<Material>();
    if (in.is_string()) {
      if (!JsonCodec<Color>::Read(in, m->color, opt, err)) return false;
      v = std::move(m);
      return true;
    }
    if (!JsonCodec<Material>::Read(in, *m, opt, err)) return false;
    v = std::move(m);
    return true;
  }
};

}  // namespace zg::engine

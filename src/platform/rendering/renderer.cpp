/*
 * Turns renderer components into picture-space polygons and sprite copies, and keeps the material,
 * sorting layer and texture state they share. Enabling a renderer lists it with the WorldRenderer,
 * and disabling takes it off. Shapes project their local geometry through a ScreenMap, drop out
 * when their bounds are off screen, then fill with a colour or a texture. Sprites go through
 * Place, which caches one placement per pass so that Footprint and Render agree on where the
 * picture lands. Names are resolved lazily: a changed layer, texture or sprite name is noticed at
 * the next lookup, and bad values are logged once per field.
 */
#include "platform/rendering/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/rendering/detail/occlusion.h"
#include "platform/rendering/detail/render_context.h"
#include "platform/rendering/render_system.h"

namespace zg::engine {

ZG_REGISTER_COMPONENT(BoxRenderer);
ZG_REGISTER_COMPONENT(SphereRenderer);
ZG_REGISTER_COMPONENT(CapsuleRenderer);
ZG_REGISTER_COMPONENT(PolygonRenderer);
ZG_REGISTER_COMPONENT(SpriteRenderer);

namespace {

bool Finite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// With no points the result stays inverted (lo 1e30, hi -1e30), so callers check for points first.
void Bounds2(const std::vector<Vector2>& points, Vector2& lo, Vector2& hi) {
  lo = Vector2{1e30f};
  hi = Vector2{-1e30f};
  for (const Vector2& p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
}

// Every triangle shares point 0, which is right only for convex outlines. Five points give 0,1,2,
// then 0,2,3, then 0,3,4; fewer than three give nothing.
std::vector<int> Fan(std::size_t n) {
  std::vector<int> out;
  for (int i = 1; i + 1 < static_cast<int>(n); ++i) out.insert(out.end(), {0, i, i + 1});
  return out;
}

// Fills a convex outline in picture pixels with the renderer's material.
void FillShape(Renderer& r, RenderContext& context, const std::vector<Vector2>& outline,
               const ScreenMap& map, float planeZ, Vector2 localMin, Vector2 localMax) {
  if (outline.size() < 3) return;
  Vector2 lo;
  Vector2 hi;
  Bounds2(outline, lo, hi);
  // Tested before the texture is looked up, so a shape off screen costs no sprite lookup or
  // triangles.
  if (context.OffScreen(lo, hi)) return;
  const Material& m = *r.sharedMaterial();
  if (SpritePtr texture = r.MaterialTexture()) {
    context.FillTrianglesTextured(outline, Fan(outline.size()), map, planeZ, localMin, localMax, m,
                                  texture);
  } else {
    context.FillConvex(outline, m.color);
  }
}

// The longest a local unit gets on the picture.
float PixelsPerLocalUnit(const ScreenMap& map) {
  // Each length is how far one local axis moves a point on the picture. With ax = (30, 0, 0) and
  // ay = (0, -40, 0) the lengths are 30, 40 and 0, so the result is 40 and a radius of 0.5 is
  // given 20 pixels to choose its segments by.
  const float x = std::sqrt(map.ax.x * map.ax.x + map.ay.x * map.ay.x);
  const float y = std::sqrt(map.ax.y * map.ax.y + map.ay.y * map.ay.y);
  const float z = std::sqrt(map.ax.z * map.ax.z + map.ay.z * map.ay.z);
  return std::max({x, y, z});
}

}  // namespace

// ------------------------------------------------------------------------------------------
// Sorting layers

const std::vector<std::string>& SortingLayers::Names() {
  // The order is the draw order, and SortingLayers::kDefault must stay the position of "Default"
  // here.
  static const std::vector<std::string> names = {"Background", "Default", "Foreground", "UI"};
  return names;
}

int SortingLayers::IndexOf(std::string_view name) {
  const auto& names = Names();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// ------------------------------------------------------------------------------------------
// Renderer

Renderer::Renderer() : material_(std::make_shared<Material>()), ownsMaterial_(true) {}

Renderer::~Renderer() = default;

void Renderer::set_sharedMaterial(MaterialPtr material) {
  // FillShape and the sprite code dereference the material unchecked, so null is replaced here.
  // Clearing ownsMaterial_ makes the next material() call copy before anything is changed.
  material_ = material ? std::move(material) : std::make_shared<Material>();
  ownsMaterial_ = false;
}

Material& Renderer::material() {
  // Copies once, then returns the same object. The reference should not be kept across
  // set_sharedMaterial, which may free the material it points into.
  if (!ownsMaterial_ || !material_) {
    material_ = std::make_shared<Material>(material_ ? *material_ : Material{});
    ownsMaterial_ = true;
  }
  return *material_;
}

void Renderer::set_material(const Material& material) {
  // The parameter hides the method of the same name, hence this->.
  this->material() = material;
}

void Renderer::set_sortingLayerName(std::string name) {
  sortingLayer_ = std::move(name);
}

int Renderer::sortingLayerIndex() const {
  // The lookup is repeated only when the name changes. resolvedLayer_ starts empty, so without the
  // second test an empty name would look already resolved and never be reported.
  if (resolvedLayer_ != sortingLayer_ || resolvedLayer_.empty()) {
    resolvedLayer_ = sortingLayer_;
    const int index = SortingLayers::IndexOf(sortingLayer_);
    if (index < 0) {
      ReportOnce("sortingLayer", "no sorting layer named '" + sortingLayer_ +
                                     "' (Background, Default, Foreground, UI); drawn in Default");
    }
    layerIndex_ = index < 0 ? SortingLayers::kDefault : index;
  }
  return layerIndex_;
}

void Renderer::SetAnimatedColor(Color color) {
  // Going through material() keeps the clip's colour off other renderers that share the material.
  material().color = color;
}

Color Renderer::GetAnimatedColor() const {
  return material_ ? material_->color : Color{1, 1, 1, 1};
}

void Renderer::OnEnable() {
  // Reflect binds material_ directly, past the null check in set_sharedMaterial.
  if (!material_) material_ = std::make_shared<Material>();
  sortingLayerIndex();  // reports a bad name when the object appears, not at its first draw
  WorldRenderer::Get().Register(this);
}

void Renderer::OnDisable() {
  // Find, unlike Get, does not add a world renderer just to be taken off its list.
  if (WorldRenderer* w = WorldRenderer::Find()) w->Unregister(this);
}

bool Renderer::Footprint(RenderContext&, PixelBox&, PixelBox&) {
  // The shapes below keep this answer; SpriteRenderer overrides it.
  return false;
}

float Renderer::SortDepth() const {
  return transform().position().z;
}

void Renderer::ReportOnce(const std::string& field, const std::string& problem) const {
  // Keyed by field alone: once a field has been reported, a different problem with it stays silent
  // for this renderer's life.
  if (std::find(reported_.begin(), reported_.end(), field) != reported_.end()) return;
  reported_.push_back(field);
  Log::Errorf("{} on '{}': field '{}': {}", KindName(), gameObject().name(), field, problem);
}

SpritePtr Renderer::MaterialTexture() const {
  if (!material_ || material_->texture.empty()) return nullptr;
  // Looked up again only when the material names another texture, so drawing each frame reuses the
  // held sprite.
  if (!texture_ || textureName_ != material_->texture) {
    textureName_ = material_->texture;
    texture_ = Sprites::GetLooked(textureName_);
    if (texture_->placeholder) {
      ReportOnce("material.texture", "the sprite '" + textureName_ +
                                         "' is missing or broken; drawn with the magenta "
                                         "placeholder");
    }
  }
  return texture_;
}

// ------------------------------------------------------------------------------------------
// Shapes

void BoxRenderer::Render(RenderContext& context) {
  if (!Finite(size) || !Finite(center)) {
    ReportOnce("size", "not a finite size; the box is not drawn");
    return;
  }
  const ScreenMap map = context.MapFor(transform().localToWorldMatrix());
  // A negative size gives the same box as its positive counterpart.
  const Vector3 h = glm::abs(size) * 0.5f;
  std::vector<Vector2> corners;
  corners.reserve(8);
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the signs: 5 (binary 101) is +x, -y, +z.
    const Vector3 c{(i & 1) != 0 ? h.x : -h.x, (i & 2) != 0 ? h.y : -h.y,
                    (i & 4) != 0 ? h.z : -h.z};
    corners.push_back(map(center + c));
  }
  FillShape(*this, context, ConvexHull(std::move(corners)), map, center.z,
            Vector2{center.x - h.x, center.y - h.y}, Vector2{center.x + h.x, center.y + h.y});
}

void SphereRenderer::Render(RenderContext& context) {
  if (!std::isfinite(radius) || radius <= 0.0f || !Finite(center)) {
    // A radius of exactly 0 draws nothing without a log line; negative or non-finite ones are
    // reported.
    if (radius != 0.0f) ReportOnce("radius", "not a positive number; the sphere is not drawn");
    return;
  }
  const ScreenMap map = context.MapFor(transform().localToWorldMatrix());
  std::vector<Vector2> outline;
  ProjectedEllipse(map, center, radius, SegmentsFor(radius * PixelsPerLocalUnit(map)), outline);
  FillShape(*this, context, outline, map, center.z, Vector2{center.x - radius, center.y - radius},
            Vector2{center.x + radius, center.y + radius});
}

void CapsuleRenderer::Render(RenderContext& context) {
  if (!std::isfinite(radius) || radius <= 0.0f || !std::isfinite(height) || !Finite(center)) {
    ReportOnce("radius", "radius and height must be positive numbers; the capsule is not drawn");
    return;
  }
  int axis = direction;
  if (axis < 0 || axis > 2) {
    ReportOnce("direction", "expected 0 (x), 1 (y) or 2 (z); drawn along y");
    axis = 1;
  }
  const ScreenMap map = context.MapFor(transform().localToWorldMatrix());
  // Half the distance between the end spheres' centres. Height 2 and radius 0.5 give 0.5; height
  // 0.6 would give -0.2, so it is held at 0 and the capsule becomes a sphere.
  const float half = std::max(0.0f, std::abs(height) * 0.5f - radius);
  Vector3 along{0.0f};
  along[axis] = half;
  std::vector<Vector2> points;
  const int segments = SegmentsFor(radius * PixelsPerLocalUnit(map));
  ProjectedEllipse(map, center - along, radius, segments, points);
  // Both ellipses gather in the same list, and the hull around them supplies the straight sides.
  ProjectedEllipse(map, center + along, radius, segments, points);
  Vector2 extent{radius, radius};
  // Only x and y lengthen the texture's rectangle; a capsule along z keeps a square, and index 2
  // would be outside a Vector2.
  if (axis < 2) extent[axis] = half + radius;
  FillShape(*this, context, ConvexHull(std::move(points)), map, center.z,
            Vector2{center.x, center.y} - extent, Vector2{center.x, center.y} + extent);
}

void PolygonRenderer::Render(RenderContext& context) {
  if (points.size() < 3) {
    ReportOnce("points", "a polygon needs at least 3 points; it is not drawn");
    return;
  }
  // Triangles are kept until the points change, including an empty result, so a bad polygon is not
  // triangulated every frame.
  if (points != triangulated_) {
    triangulated_ = points;
    triangles_ = Triangulate(points);
    const bool finite = std::all_of(points.begin(), points.end(), [](const Vector2& p) {
      return std::isfinite(p.x) && std::isfinite(p.y);
    });
    if (!finite) triangles_.clear();
    if (triangles_.empty()) {
      ReportOnce("points", "the points do not make a polygon (all in a line, or not finite)");
    }
  }
  if (triangles_.empty()) return;
  const ScreenMap map = context.MapFor(transform().localToWorldMatrix());
  std::vector<Vector2> screen;
  screen.reserve(points.size());
  // Same order as points, because triangles_ holds indices into that list.
  for (const Vector2& p : points) screen.push_back(map(Vector3{p.x, p.y, 0.0f}));
  Vector2 lo;
  Vector2 hi;
  Bounds2(screen, lo, hi);
  if (context.OffScreen(lo, hi)) return;
  const Material& m = *sharedMaterial();
  if (SpritePtr texture = MaterialTexture()) {
    Vector2 llo;
    Vector2 lhi;
    Bounds2(points, llo, lhi);
    context.FillTrianglesTextured(screen, triangles_, map, 0.0f, llo, lhi, m, texture);
  } else {
    context.FillTriangles(screen, triangles_, m.color);
  }
}

SpritePtr SpriteRenderer::image() const {
  if (!image_ || loadedName_ != sprite) {
    loadedName_ = sprite;
    // An empty name is a valid choice that draws nothing and logs nothing.
    if (sprite.empty()) {
      image_ = nullptr;
    } else {
      image_ = Sprites::GetLooked(sprite);
      if (image_->placeholder) {
        ReportOnce("sprite", "the sprite '" + sprite +
                                 "' is missing or broken; drawn as the magenta placeholder");
      }
    }
  }
  return image_;
}

const SpriteRenderer::Placement& SpriteRenderer::Place(RenderContext& context) {
  // A transform or sprite changed later in the same pass has no effect until the next one.
  if (placement_.pass == context.pass()) return placement_;
  Placement& p = placement_;
  p = Placement{};
  // Set before the early returns, so that "nothing to draw" is remembered for the pass too.
  p.pass = context.pass();
  placed_ = image();
  if (!placed_ || placed_->pixels.empty()) return p;
  const ScreenMap map = context.MapFor(transform().localToWorldMatrix());
  const Vector2 size = placed_->worldSize();
  // The pivot is a fraction of the size: width 2 with pivot 0.5 runs from -1 to 1.
  const float x0 = -placed_->pivot.x * size.x;
  const float y0 = -placed_->pivot.y * size.y;
  const float x1 = x0 + size.x;
  const float y1 = y0 + size.y;
  // Top left, top right, bottom right, bottom left: the order the texture coordinates in Render
  // follow.
  p.corners[0] = map({x0, y1, 0});
  p.corners[1] = map({x1, y1, 0});
  p.corners[2] = map({x1, y0, 0});
  p.corners[3] = map({x0, y0, 0});
  Vector2 lo = p.corners[0];
  Vector2 hi = p.corners[0];
  for (const Vector2& c : p.corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  if (context.OffScreen(lo, hi)) return p;
  p.onScreen = true;
  // Upright (not turned, only scaled or mirrored): copied pixel for pixel from the picture made
  // at the size it is shown, on whole pixels.
  const bool upright = std::abs(map.ax.y) < 1e-4f && std::abs(map.ay.x) < 1e-4f;
  if (!upright) return p;
  const Vector2 extent = hi - lo;
  p.w = static_cast<int>(std::lround(extent.x));
  p.h = static_cast<int>(std::lround(extent.y));
  // A side under half a pixel rounds to 0; such sprites and very large ones stay textured quads.
  if (p.w <= 0 || p.h <= 0 || p.w > 2048 || p.h > 2048) return p;
  // The map's own mirroring (a negative scale) and the renderer's flips together.
  p.mirrorX = flipX != (map.ax.x < 0.0f);
  // Picture y runs downwards, so an unmirrored map has a negative ay.y. A flip and a negative
  // scale cancel out.
  p.mirrorY = flipY != (map.ay.y > 0.0f);
  if (context.ShownTextureOf(placed_, p.w, p.h, p.mirrorX, p.mirrorY) == nullptr) return p;
  const Vector2 centre = (lo + hi) * 0.5f;
  p.copy = true;
  // Rounding about the centre keeps the copy in place: edges 10.3 and 41.9 give width 32 and
  // centre 26.1, so x is 10.
  p.x = static_cast<int>(std::lround(centre.x - static_cast<float>(p.w) * 0.5f));
  p.y = static_cast<int>(std::lround(centre.y - static_cast<float>(p.h) * 0.5f));
  return p;
}

bool SpriteRenderer::Footprint(RenderContext& context, PixelBox& bounds, PixelBox& opaque) {
  const Placement& p = Place(context);
  opaque = PixelBox{};
  if (!p.onScreen) {
    bounds = PixelBox{};
    // True with empty boxes means nothing will be drawn, whereas false would mean unknown.
    return true;
  }
  if (p.copy) {
    bounds = PixelBox{p.x, p.y, p.x + p.w, p.y + p.h};
    // The opaque core is written as it is when the tint keeps it opaque (see RenderContext::Copy).
    SDL_Texture* shown = context.ShownTextureOf(placed_, p.w, p.h, p.mirrorX, p.mirrorY);
    if (const SDL_Rect* core = context.CoreOf(shown);
        core != nullptr && ToSdlColor(sharedMaterial()->color).a == 255) {
      // The core is relative to the picture, and right and bottom edges are one past the last
      // pixel: x 10 with a core at 4, 20 wide, covers 14 up to 34.
      opaque =
          PixelBox{p.x + core->x, p.y + core->y, p.x + core->x + core->w, p.y + core->y + core->h};
    }
    return true;
  }
  // A textured quad covers the pixels whose centres it holds: its bounds, a pixel wider.
  Vector2 lo = p.corners[0];
  Vector2 hi = p.corners[0];
  for (const Vector2& c : p.corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  // Edges 10.3 and 41.9 become 9 and 43. Too small a box could leave out a sprite that still
  // shows; opaque stays empty, so a quad hides nothing.
  bounds = PixelBox{static_cast<int>(std::floor(lo.x)) - 1, static_cast<int>(std::floor(lo.y)) - 1,
                    static_cast<int>(std::ceil(hi.x)) + 1, static_cast<int>(std::ceil(hi.y)) + 1};
  return true;
}

void SpriteRenderer::Render(RenderContext& context) {
  const Placement& p = Place(context);
  if (!p.onScreen) return;
  if (p.copy) {
    // Asked for again rather than kept from Place; if it is null now, the sprite is drawn as a
    // quad instead.
    if (SDL_Texture* shown = context.ShownTextureOf(placed_, p.w, p.h, p.mirrorX, p.mirrorY)) {
      context.Copy(shown, p.x, p.y, p.w, p.h, sharedMaterial()->color);
      return;
    }
  }
  // Uses the flips alone, since the corners already carry any negative scale; mirrorX and mirrorY
  // would apply it twice.
  const float u0 = flipX ? 1.0f : 0.0f;
  const float u1 = 1.0f - u0;
  const float v0 = flipY ? 1.0f : 0.0f;
  const float v1 = 1.0f - v0;
  const Vector2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  context.TexturedQuad(p.corners, uvs, context.TextureOf(placed_), sharedMaterial()->color);
}

}  // namespace zg::engine

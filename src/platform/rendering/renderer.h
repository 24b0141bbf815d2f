// Renderers: components that draw their object in the world, with the main camera, through the
// WorldRenderer (render_system.h).
//
// Every renderer has a material (material.h), a sorting layer by name and an order within it.
// Draw order, back to front: sorting layer (the table below), then sortingOrder (lower first),
// then depth (a larger world z is further away, so drawn first), then creation order. Shapes are
// the projection of the object onto the x–y plane, so any 3D rotation and scale draws right: a
// box is the outline of its eight projected corners, a sphere the ellipse it casts, a capsule the
// outline of its two end spheres.
//
// A renderer draws while it is enabled and its object is active. Renderers are colour targets of
// animation clips: the clip's colour goes to the renderer's own material.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_color.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflect.h"
#include "platform/rendering/material.h"
#include "platform/rendering/sprite.h"

namespace zg::engine {

class RenderContext;
struct PixelBox;

// The sorting layers, back to front. Content names them; an unknown name draws in "Default"
// and is logged once, naming the object and the field.
class SortingLayers {
 public:
  static const std::vector<std::string>& Names();  // Background, Default, Foreground, UI
  // Position in the table, or -1 for a name it does not hold.
  static int IndexOf(std::string_view name);
  static constexpr int kDefault = 1;
};

class Renderer : public Component, public IColorTarget {
 public:
  ~Renderer() override;

  // The material shared with other renderers; never null (a white one by default).
  const MaterialPtr& sharedMaterial() const { return material_; }
  // Puts another material on (a swap: the renderer no longer owns a copy). Null means white.
  void set_sharedMaterial(MaterialPtr material);
  // This renderer's own material: the first call makes a copy of the shared one, so changes
  // made through it stay on this renderer.
  Material& material();
  void set_material(const Material& material);

  const std::string& sortingLayerName() const { return sortingLayer_; }
  void set_sortingLayerName(std::string name);
  // Position of the sorting layer in the table (Default for an unknown name).
  int sortingLayerIndex() const;
  int sortingOrder = 0;

  // Animation colour: goes to this renderer's own material.
  void SetAnimatedColor(Color color) override;
  Color GetAnimatedColor() const override;

  void OnEnable() override;
  void OnDisable() override;

  // Drawing, called by the WorldRenderer with the main camera.
  virtual void Render(RenderContext& context) = 0;
  // Where the drawing lands this frame, asked front to back before the renderers draw, so that
  // what is wholly hidden behind opaque pictures in front is left out: `bounds` holds every
  // pixel Render may touch, `opaque` (empty when none) pixels it surely paints fully opaque.
  // False when the renderer cannot say; it is then always drawn and hides nothing.
  virtual bool Footprint(RenderContext& context, PixelBox& bounds, PixelBox& opaque);
  // The z the draw order uses (larger is further away).
  virtual float SortDepth() const;
  // Logs a problem with one of this renderer's fields once ("BoxRenderer on 'Crate': field
  // 'size': ...").
  void ReportOnce(const std::string& field, const std::string& problem) const;
  // The material's texture (null for none; the placeholder, logged once, for a missing one).
  SpritePtr MaterialTexture() const;

  template <class F>
  static void Reflect(F& f) {
    f.Field("material", &Renderer::material_);
    f.Field("sortingLayer", &Renderer::sortingLayer_);
    f.Field("sortingOrder", &Renderer::sortingOrder);
  }

 protected:
  Renderer();
  // The type name used in log lines.
  virtual const char* KindName() const = 0;

 private:
  MaterialPtr material_;
  bool ownsMaterial_ = false;
  std::string sortingLayer_ = "Default";
  mutable std::string resolvedLayer_;
  mutable int layerIndex_ = SortingLayers::kDefault;
  mutable std::vector<std::string> reported_;
  mutable std::string textureName_;
  mutable SpritePtr texture_;
};

// A box of `size` (local units) around `center`.
class BoxRenderer final : public Renderer {
 public:
  Vector3 size{1.0f, 1.0f, 1.0f};
  Vector3 center{0.0f, 0.0f, 0.0f};

  void Render(RenderContext& context) override;
  template <class F>
  static void Reflect(F& f) {
    Renderer::Reflect(f);
    f.Field("size", &BoxRenderer::size);
    f.Field("center", &BoxRenderer::center);
  }

 protected:
  const char* KindName() const override { return "BoxRenderer"; }
};

// A sphere (drawn as the circle or ellipse it casts) of `radius` around `center`.
class SphereRenderer final : public Renderer {
 public:
  float radius = 0.5f;
  Vector3 center{0.0f, 0.0f, 0.0f};

  void Render(RenderContext& context) override;
  template <class F>
  static void Reflect(F& f) {
    Renderer::Reflect(f);
    f.Field("radius", &SphereRenderer::radius);
    f.Field("center", &SphereRenderer::center);
  }

 protected:
  const char* KindName() const override { return "SphereRenderer"; }
};

// A capsule along a local axis (direction 0: x, 1: y, 2: z), `height` from end to end.
class CapsuleRenderer final : public Renderer {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
  Vector3 center{0.0f, 0.0f, 0.0f};

  void Render(RenderContext& context) override;
  template <class F>
  static void Reflect(F& f) {
    Renderer::Reflect(f);
    f.Field("radius", &CapsuleRenderer::radius);
    f.Field("height", &CapsuleRenderer::height);
    f.Field("direction", &CapsuleRenderer::direction);
    f.Field("center", &CapsuleRenderer::center);
  }

 protected:
  const char* KindName() const override { return "CapsuleRenderer"; }
};

// A filled polygon in the object's local x–y plane; the points go round its outline (either
// way; it may be concave but must not cross itself).
class PolygonRenderer final : public Renderer {
 public:
  std::vector<Vector2> points;

  void Render(RenderContext& context) override;
  template <class F>
  static void Reflect(F& f) {
    Renderer::Reflect(f);
    f.Field("points", &PolygonRenderer::points);
  }

 protected:
  const char* KindName() const override { return "PolygonRenderer"; }

 private:
  std::vector<Vector2> triangulated_;  // the points the triangles below were made for
  std::vector<int> triangles_;
};

// A sprite (sprite.h) by name, at its own size in world units, tinted by the material's colour.
class SpriteRenderer final : public Renderer {
 public:
  std::string sprite;
  bool flipX = false;
  bool flipY = false;

  // The picture drawn (the placeholder for a missing or broken one).
  SpritePtr image() const;
  void Render(RenderContext& context) override;
  bool Footprint(RenderContext& context, PixelBox& bounds, PixelBox& opaque) override;
  template <class F>
  static void Reflect(F& f) {
    Renderer::Reflect(f);
    f.Field("sprite", &SpriteRenderer::sprite);
    f.Field("flipX", &SpriteRenderer::flipX);
    f.Field("flipY", &SpriteRenderer::flipY);
  }

 protected:
  const char* KindName() const override { return "SpriteRenderer"; }

 private:
  // How the sprite lands on the picture this pass, worked out once by Footprint and used by
  // Render in the same pass.
  struct Placement {
    long pass = -1;
    bool onScreen = false;
    bool copy = false;  // copied pixel for pixel at (x, y), w × h, mirrored as asked
    bool mirrorX = false;
    bool mirrorY = false;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    Vector2 corners[4];  // otherwise a textured quad on these corners
  };
  const Placement& Place(RenderContext& context);

  mutable std::string loadedName_;
  mutable SpritePtr image_;
  SpritePtr placed_;  // the picture `placement_` was worked out for
  Placement placement_;
};

}  // namespace zg::engine

// RenderContext: what a renderer draws with during the WorldRenderer's pass — the camera's
// mapping from the world to picture pixels, and batched triangle output to the SDL renderer.
// Engine layer only (it talks SDL).
//
// Triangles are collected while they share a texture and sent with one SDL_RenderGeometry call.
// Texture tiling (a material's textureScale and textureOffset) is done here rather than by the
// renderer's addressing: each shape is cut along the texture's repeat lines, so the picture is
// the same with every SDL renderer.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/rendering/detail/occlusion.h"
#include "platform/rendering/material.h"
#include "platform/rendering/sprite.h"

namespace zg::engine {

class Camera;
class WorldRenderer;

// A local point (x, y, z) to picture pixels: an affine map, as the view is orthographic.
struct ScreenMap {
  Vector3 ax{0.0f};
  Vector3 ay{0.0f};
  float bx = 0.0f;
  float by = 0.0f;
  Vector2 operator()(const Vector3& p) const {
    return {glm::dot(ax, p) + bx, glm::dot(ay, p) + by};
  }
};

// A corner of a shape being cut: where it is on the picture and in the texture.
struct ClipVertex {
  Vector2 screen;
  Vector2 uv;
};

// A world-text picture made by the text cache.
struct TextPicture {
  SDL_Texture* texture = nullptr;
  int width = 0;  // pixels
  int height = 0;
  int lineHeight = 0;  // pixels of one line at the size it was made
};

class RenderContext {
 public:
  RenderContext(SDL_Renderer* renderer, WorldRenderer& owner, const Camera& camera, int width,
                int height);
  ~RenderContext();
  RenderContext(const RenderContext&) = delete;
  RenderContext& operator=(const RenderContext&) = delete;

  int width() const { return width_; }
  // Counts the world renderer's passes: what a renderer works out for one pass stays good for it.
  long pass() const { return pass_; }
  int height() const { return height_; }
  float pixelsPerUnit() const { return ppu_; }
  Vector2 WorldToScreen(const Vector3& world) const;
  ScreenMap MapFor(const Matrix4& localToWorld) const;
  // Whether a box of picture pixels lies wholly outside the picture.
  bool OffScreen(Vector2 min, Vector2 max) const;

  // A convex polygon in picture pixels (either winding).
  void FillConvex(const std::vector<Vector2>& points, const Color& color);
  // Triangles (three indices each) over points in picture pixels.
  void FillTriangles(const std::vector<Vector2>& points, const std::vector<int>& indices,
                     const Color& color);
  // Triangles textured with a material: `localMap` takes the object's local x–y plane (at
  // local z = planeZ) to the picture, and [localMin, localMax] is the part of that plane the
  // texture covers once (before the material's scale and offset).
  void FillTrianglesTextured(const std::vector<Vector2>& points, const std::vector<int>& indices,
                             const ScreenMap& localMap, float planeZ, Vector2 localMin,
                             Vector2 localMax, const Material& material, const SpritePtr& texture);
  // A picture on four corners (top-left, top-right, bottom-right, bottom-left) with texture
  // coordinates for each.
  void TexturedQuad(const Vector2 corners[4], const Vector2 uvs[4], SDL_Texture* texture,
                    const Color& color);
  // Sends what is batched.
  void Flush();

  SDL_Texture* TextureOf(const SpritePtr& sprite);
  // The sprite made at exactly width × height pixels and flipped as asked, for a pixel-for-pixel
  // copy; null while it is not made yet (draw TextureOf scaled instead).
  SDL_Texture* ShownTextureOf(const SpritePtr& sprite, int width, int height, bool flipX,
                              bool flipY);
  // The largest fully opaque rectangle of a texture made at its shown size (its own pixels), or
  // null when it has none worth copying apart.
  const SDL_Rect* CoreOf(SDL_Texture* texture) const;
  // Copies a texture at its own size to (x, y), tinted; after what is batched. Only the part in
  // the visible box is written.
  void Copy(SDL_Texture* texture, int x, int y, int w, int h, const Color& color);
  // The part of the picture the renderer being drawn can still show (what lies in front hides
  // the rest); pixel-for-pixel copies are cut to it.
  void set_visible(const PixelBox& box) { visible_ = box; }
  // A white disc with a soft rim, for particles.
  SDL_Texture* DiscTexture();
  // World text rendered white at a font size in points (the cache keeps it while it is used).
  TextPicture Text(const std::string& text, int pointSize, bool bold, int alignment);

  int triangles() const { return triangles_; }
  int batches() const { return batches_; }
  int copies() const { return copies_; }

 private:
  void Use(SDL_Texture* texture, bool blended = true);
  void Push(Vector2 position, Vector2 uv, SDL_Color color);
  // Draws a textured shape as copies of the tile made at its shown size, where it can (an
  // upright rectangle); false when it cannot, or the tile is not made yet.
  bool CopyTiles(const std::vector<Vector2>& points, const ScreenMap& localMap, Vector2 lo,
                 Vector2 hi, int i0, int i1, int j0, int j1, const SpritePtr& texture,
                 const Color& tint);
  // Fills a convex outline that is an upright rectangle as one; false for any other outline.
  bool FillUprightRect(const std::vector<Vector2>& points, const Color& color);
  bool InsideSafeArea(const ClipVertex* vertices, std::size_t count) const;
  // A convex polygon in the batch's texture (none for a plain fill): cut to the picture when it
  // reaches far outside, and split where SDL's software rasteriser needs it.
  void EmitConvex(std::vector<ClipVertex>& polygon, SDL_Color color);
  void EmitTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, SDL_Color color,
                    int depth);

  SDL_Renderer* renderer_;
  WorldRenderer& owner_;
  int width_;
  int height_;
  long pass_ = 0;
  PixelBox visible_;
  float ppu_;
  Vector2 eye_;
  SDL_Texture* batchTexture_ = nullptr;
  int batchTextureSide_ = 0;  // the batch texture's larger side in texels
  bool batchBlended_ = true;
  std::vector<SDL_Vertex> vertices_;
  std::vector<ClipVertex> poly_;
  std::vector<ClipVertex> scratch_;
  std::vector<int> indices_;
  int triangles_ = 0;
  int batches_ = 0;
  int copies_ = 0;
};

// The colour as SDL wants it.
SDL_Color ToSdlColor(const Color& color);
// Colour times colour, channel by channel.
Color Multiply(const Color& a, const Color& b);

// Geometry helpers (picture pixels).
// The convex hull of points, anticlockwise on screen; fewer than 3 points come back as they are.
std::vector<Vector2> ConvexHull(std::vector<Vector2> points);
// The outline of the ellipse a sphere of `radius` (local units) casts: `map` taken at the
// sphere's centre. `segments` points.
void ProjectedEllipse(const ScreenMap& map, const Vector3& center, float radius, int segments,
                      std::vector<Vector2>& out);
// Points for a circle of this many pixels across: enough to look round.
int SegmentsFor(float radiusPixels);
// Triangles (three indices each) covering a simple polygon, by ear clipping. Empty when the
// points do not make a polygon.
std::vector<int> Triangulate(const std::vector<Vector2>& polygon);

}  // namespace zg::engine

#include "platform/rendering/render_system.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/rendering/camera.h"
#include "platform/rendering/detail/display_sdl.h"
#include "platform/rendering/detail/fonts.h"
#include "platform/rendering/detail/render_context.h"
#include "platform/rendering/display.h"
#include "platform/rendering/image_enhancement.h"
#include "platform/rendering/renderer.h"

namespace zg::engine {

namespace {

constexpr int kDiscSide = 32;
constexpr long kTextKeepFrames = 90;     // unused text pictures go after this many frames
constexpr long kSpriteKeepFrames = 600;  // unused sprite textures likewise
constexpr int kMaxTextureCells = 64;     // more repeats than this draw the plain colour
constexpr float kClipMargin = 64.0f;     // pixels around the picture shapes may reach unclipped
constexpr float kTexturedAreaLimit = 1.0e9f;  // see RenderContext::EmitTriangle
// Pictures made at the size they are shown: one is made once it has been asked for on two frames
// running (so a size that changes every frame, a zoom or a pulse, keeps the scaled copy), at
// most this many pixels of them a frame, and no more than WorldRenderer::shownCacheBytes in all
// (the least recently used go first to make room); unused ones go after kShownKeepFrames, and
// all of them when the camera's zoom or the picture's size changes.
constexpr long kShownPixelsPerFrame = 1L << 20;
constexpr long kShownKeepFrames = 150;
constexpr long kBytesPerPixel = 4;

// The largest rectangle of fully opaque pixels in a picture (empty when it is small): a copy of
// it needs no blending, which the software renderer does several times faster.
SDL_Rect OpaqueCore(const PixelImage& image) {
  const int w = image.width;
  const int h = image.height;
  std::vector<int> run(static_cast<std::size_t>(w) + 1, 0);  // opaque pixels up to this row
  std::vector<int> stack;
  SDL_Rect best{0, 0, 0, 0};
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = image.rgba.data() + static_cast<std::size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x) {
      run[static_cast<std::size_t>(x)] =
          row[x * 4 + 3] == 255 ? run[static_cast<std::size_t>(x)] + 1 : 0;
    }
    stack.clear();
    for (int x = 0; x <= w; ++x) {
      const int height = run[static_cast<std::size_t>(x)];  // run[w] stays 0 and empties the stack
      while (!stack.empty() && run[static_cast<std::size_t>(stack.back())] >= height) {
        const int top = run[static_cast<std::size_t>(stack.back())];
        stack.pop_back();
        const int left = stack.empty() ? 0 : stack.back() + 1;
        if (top * (x - left) > best.w * best.h) best = SDL_Rect{left, y - top + 1, x - left, top};
      }
      stack.push_back(x);
    }
  }
  // Not worth the extra copies for a small core.
  if (best.w < 16 || best.h < 16 || best.w * best.h * 4 < w * h) return SDL_Rect{0, 0, 0, 0};
  return best;
}

Uint8 Byte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

float Cross(Vector2 o, Vector2 a, Vector2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

SDL_Color ToSdlColor(const Color& c) {
  return SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

Color Multiply(const Color& a, const Color& b) {
  return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// ------------------------------------------------------------------------------------------
// Textures kept between frames. They belong to the display's SDL renderer, which lives as long
// as the engine that holds both; SDL frees them with the renderer, so they are only destroyed
// here while drawing (when the renderer is known to be alive).

class WorldRenderer::Caches {
 public:
  struct SpriteEntry {
    SpritePtr sprite;  // held, so the key's address stays this sprite's
    SDL_Texture* texture = nullptr;
    long lastUsed = 0;
  };
  struct TextEntry {
    TextPicture picture;
    long lastUsed = 0;
  };
  // A sprite made at the size it is shown, flipped as it is shown.
  struct ShownKey {
    const SpriteImage* sprite;
    int width;
    int height;
    bool flipX;
    bool flipY;
    bool operator<(const ShownKey& o) const {
      return std::tie(sprite, width, height, flipX, flipY) <
             std::tie(o.sprite, o.width, o.height, o.flipX, o.flipY);
    }
  };
  struct ShownEntry {
    SpritePtr sprite;
    SDL_Texture* texture = nullptr;  // null while it is only asked for
    long firstAsked = 0;
    long lastUsed = 0;
  };

  SDL_Renderer* renderer = nullptr;
  long frame = 0;
  std::map<const SpriteImage*, SpriteEntry> sprites;
  std::map<ShownKey, ShownEntry> shown;
  std::unordered_map<SDL_Texture*, SDL_Rect> cores;  // opaque cores of the textures in `shown`
  float shownPpu = 0.0f;  // the zoom and picture size the textures in `shown` were made for
  int shownWidth = 0;
  int shownHeight = 0;
  long shownBytes = 0;           // of the textures in `shown`
  long shownBudget = 24L << 20;  // bytes they may take
  long shownMadeThisFrame = 0;
  Uint32 textureFormat = SDL_PIXELFORMAT_RGBA32;  // the picture's own: blits need no conversion
  std::map<std::string, TextEntry> texts;
  SDL_Texture* disc = nullptr;
  std::vector<PixelBox> visible;     // per renderer of the pass: what of it can show
  OcclusionMask occlusion;           // what is painted opaque by the renderers in front
  ImageEnhancementPass enhancement;  // the camera's picture effect, when it has one

  // Called at the start of each pass.
  void Begin(SDL_Renderer* r, Uint32 format, float ppu, int width, int height) {
    if (r == renderer && (ppu != shownPpu || width != shownWidth || height != shownHeight)) {
      // Another zoom or picture size: every picture is shown at another size now.
      for (auto& [key, entry] : shown) {
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
      }
      shown.clear();
      cores.clear();
      shownBytes = 0;
    }
    shownPpu = ppu;
    shownWidth = width;
    shownHeight = height;
    if (r != renderer) {
      // Another renderer: the old textures went with the old one.
      sprites.clear();
      shown.clear();
      cores.clear();
      shownBytes = 0;
      texts.clear();
      disc = nullptr;
      enhancement.Forget();
      renderer = r;
      textureFormat = format;
    }
    ++frame;
    shownMadeThisFrame = 0;
  }

  // Called at the end of each pass: lets go of what was not used for a while.
  void End() {
    for (auto it = texts.begin(); it != texts.end();) {
      if (frame - it->second.lastUsed > kTextKeepFrames) {
        if (it->second.picture.texture != nullptr) SDL_DestroyTexture(it->second.picture.texture);
        it = texts.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = shown.begin(); it != shown.end();) {
      if (frame - it->second.lastUsed > kShownKeepFrames) {
        if (it->second.texture != nullptr) {
          cores.erase(it->second.texture);
          SDL_DestroyTexture(it->second.texture);
          shownBytes -= static_cast<long>(it->first.width) * it->first.height * kBytesPerPixel;
        }
        it = shown.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = sprites.begin(); it != sprites.end();) {
      if (frame - it->second.lastUsed > kSpriteKeepFrames) {
        if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
        it = sprites.erase(it);
      } else {
        ++it;
      }
    }
  }

  SDL_Texture* FromPixels(const PixelImage& image) {
    if (image.empty()) return nullptr;
    // In the picture's own pixel format, so that the software renderer's blits take their
    // fast same-format paths.
    SDL_Texture* t = SDL_CreateTexture(renderer, textureFormat, SDL_TEXTUREACCESS_STATIC,
                                       image.width, image.height);
    if (t == nullptr) {
      t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width,
                            image.height);
    }
    if (t == nullptr) {
      Log::Warningf("Could not make a texture of {}×{}: {}", image.width, image.height,
                    SDL_GetError());
      return nullptr;
    }
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr);
    if (format == SDL_PIXELFORMAT_RGBA32) {
      SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
    } else {
      std::vector<std::uint8_t> converted(image.rgba.size());
      SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                        image.width * 4, format, converted.data(), image.width * 4);
      SDL_UpdateTexture(t, nullptr, converted.data(), image.width * 4);
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
  }

  // The sprite made at width × height pixels (flipped as asked), or null while it is not (yet)
  // made: the caller then draws the sprite's own picture scaled.
  SDL_Texture* Shown(const SpritePtr& sprite, int width, int height, bool flipX, bool flipY) {
    if (!sprite || width <= 0 || height <= 0) return nullptr;
    const ShownKey key{sprite.get(), width, height, flipX, flipY};
    auto it = shown.find(key);
    if (it == shown.end()) {
      ShownEntry entry;
      entry.sprite = sprite;
      entry.firstAsked = frame;
      entry.lastUsed = frame;
      shown.emplace(key, std::move(entry));
      return nullptr;
    }
    ShownEntry& e = it->second;
    const bool running = e.lastUsed >= frame - 1;
    e.lastUsed = frame;
    if (e.texture != nullptr) return e.texture;
    if (!running) {
      e.firstAsked = frame;
      return nullptr;
    }
    if (e.firstAsked == frame) return nullptr;
    const long pixels = static_cast<long>(width) * height;
    if (shownMadeThisFrame + pixels > kShownPixelsPerFrame || !MakeRoom(pixels * kBytesPerPixel)) {
      return nullptr;
    }
    PixelImage image = Sprites::DrawAtSize(*sprite, width, height);
    if (image.empty()) return nullptr;
    if (flipX || flipY) Flip(image, flipX, flipY);
    e.texture = FromPixels(image);
    if (e.texture != nullptr) {
      if (const SDL_Rect core = OpaqueCore(image); core.w > 0) cores[e.texture] = core;
      shownBytes += pixels * kBytesPerPixel;
      shownMadeThisFrame += pixels;
    }
    return e.texture;
  }

  // Lets go of the least recently used pictures made at their shown size (none drawn in this
  // pass) until `bytes` more fit the budget; false when they cannot.
  bool MakeRoom(long bytes) {
    if (bytes > shownBudget) return false;
    while (shownBytes + bytes > shownBudget) {
      auto oldest = shown.end();
      for (auto it = shown.begin(); it != shown.end(); ++it) {
        if (it->second.texture == nullptr || it->second.lastUsed >= frame) continue;
        if (oldest == shown.end() || it->second.lastUsed < oldest->second.lastUsed) oldest = it;
      }
      if (oldest == shown.end()) return false;
      cores.erase(oldest->second.texture);
      SDL_DestroyTexture(oldest->second.texture);
      shownBytes -= static_cast<long>(oldest->first.width) * oldest->first.height * kBytesPerPixel;
      shown.erase(oldest);
    }
    return true;
  }

  // Bytes of every texture kept.
  long Bytes() const {
    long total = shownBytes;
    for (const auto& [key, entry] : sprites) {
      if (entry.texture != nullptr) {
        total += static_cast<long>(entry.sprite->pixels.width) * entry.sprite->pixels.height *
                 kBytesPerPixel;
      }
    }
    for (const auto& [key, entry] : texts) {
      total += static_cast<long>(entry.picture.width) * entry.picture.height * kBytesPerPixel;
    }
    return total;
  }

  static void Flip(PixelImage& image, bool flipX, bool flipY) {
    const int w = image.width;
    const int h = image.height;
    auto* px = reinterpret_cast<std::uint32_t*>(image.rgba.data());
    if (flipX) {
      for (int y = 0; y < h; ++y)
        std::reverse(px + static_cast<std::size_t>(y) * w,
                     px + static_cast<std::size_t>(y + 1) * w);
    }
    if (flipY) {
      for (int y = 0; y < h / 2; ++y) {
        std::swap_ranges(px + static_cast<std::size_t>(y) * w,
                         px + static_cast<std::size_t>(y + 1) * w,
                         px + static_cast<std::size_t>(h - 1 - y) * w);
      }
    }
  }

  // The opaque core of a texture made at its shown size, or null.
  const SDL_Rect* Core(SDL_Texture* texture) const {
    auto it = cores.find(texture);
    return it == cores.end() ? nullptr : &it->second;
  }

  SDL_Texture* Sprite(const SpritePtr& sprite) {
    if (!sprite) return nullptr;
    auto it = sprites.find(sprite.get());
    if (it == sprites.end()) {
      SpriteEntry entry;
      entry.sprite = sprite;
      entry.texture = FromPixels(sprite->pixels);
      it = sprites.emplace(sprite.get(), std::move(entry)).first;
    }
    it->second.lastUsed = frame;
    return it->second.texture;
  }

  SDL_Texture* Disc() {
    if (disc == nullptr) {
      PixelImage image(kDiscSide, kDiscSide);
      const float r = static_cast<float>(kDiscSide) * 0.5f;
      for (int y = 0; y < kDiscSide; ++y) {
        for (int x = 0; x < kDiscSide; ++x) {
          const float dx = static_cast<float>(x) + 0.5f - r;
          const float dy = static_cast<float>(y) + 0.5f - r;
          const float d = std::sqrt(dx * dx + dy * dy);
          const float a = std::clamp((r - d) / 2.0f, 0.0f, 1.0f);
          image.Set(x, y, Color{1, 1, 1, a});
        }
      }
      disc = FromPixels(image);
    }
    return disc;
  }

  TextPicture Text(const std::string& text, int size, bool bold, int alignment) {
    std::string key = std::to_string(size) + (bold ? "b" : "r") + std::to_string(alignment) + ":";
    key += text;
    auto it = texts.find(key);
    if (it == texts.end()) {
      TextEntry entry;
      entry.picture = Render(text, size, bold, alignment);
      it = texts.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = frame;
    return it->second.picture;
  }

 private:
  TextPicture Render(const std::string& text, int size, bool bold, int alignment) {
    TextPicture picture;
    TTF_Font* font = Fonts::Get(size, bold);
    if (font == nullptr || text.empty()) return picture;
    picture.lineHeight = TTF_FontHeight(font);
    TTF_SetFontWrappedAlign(font, alignment == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                  : alignment == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                   : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (surface == nullptr) {
      Log::Warningf("Could not draw the text '{}': {}", text, TTF_GetError());
      return picture;
    }
    picture.texture = SDL_CreateTextureFromSurface(renderer, surface);
    picture.width = surface->w;
    picture.height = surface->h;
    SDL_FreeSurface(surface);
    if (picture.texture != nullptr) {
      SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);
    }
    return picture;
  }
};

// ------------------------------------------------------------------------------------------
// RenderContext

RenderContext::RenderContext(SDL_Renderer* renderer, WorldRenderer& owner, const Camera& camera,
                             int width, int height)
    : renderer_(renderer),
      owner_(owner),
      width_(width),
      height_(height),
      pass_(owner.caches().frame),
      visible_{0, 0, width, height} {
  ppu_ = static_cast<float>(height) / (2.0f * camera.effectiveOrthographicSize());
  const Vector3 eye = camera.transform().position();
  eye_ = {eye.x, eye.y};
  vertices_.reserve(4096);
  indices_.reserve(8192);
}

RenderContext::~RenderContext() {
  Flush();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // as the display left it
}

Vector2 RenderContext::WorldToScreen(const Vector3& world) const {
  return {(world.x - eye_.x) * ppu_ + static_cast<float>(width_) * 0.5f,
          static_cast<float>(height_) * 0.5f - (world.y - eye_.y) * ppu_};
}

ScreenMap RenderContext::MapFor(const Matrix4& m) const {
  // Rows x and y of the world matrix, scaled to pixels and moved to the picture's centre.
  ScreenMap s;
  s.ax = Vector3{m[0][0], m[1][0], m[2][0]} * ppu_;
  s.ay = Vector3{m[0][1], m[1][1], m[2][1]} * -ppu_;
  s.bx = (m[3][0] - eye_.x) * ppu_ + static_cast<float>(width_) * 0.5f;
  s.by = static_cast<float>(height_) * 0.5f - (m[3][1] - eye_.y) * ppu_;
  return s;
}

bool RenderContext::OffScreen(Vector2 min, Vector2 max) const {
  return max.x < 0.0f || max.y < 0.0f || min.x > static_cast<float>(width_) ||
         min.y > static_cast<float>(height_);
}

void RenderContext::Use(SDL_Texture* texture, bool blended) {
  // Opaque plain fills go without blending: the software renderer fills those rows directly.
  blended = blended || texture != nullptr;
  if (texture != batchTexture_ || blended != batchBlended_) {
    Flush();
    batchTexture_ = texture;
    batchBlended_ = blended;
    batchTextureSide_ = 0;
    int w = 0;
    int h = 0;
    if (texture != nullptr && SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) == 0) {
      batchTextureSide_ = std::max(w, h);
    }
  }
}

void RenderContext::Push(Vector2 position, Vector2 uv, SDL_Color color) {
  vertices_.push_back(
      SDL_Vertex{SDL_FPoint{position.x, position.y}, color, SDL_FPoint{uv.x, uv.y}});
}

void RenderContext::Flush() {
  if (indices_.empty()) {
    vertices_.clear();
    return;
  }
  if (batchTexture_ == nullptr) {
    SDL_SetRenderDrawBlendMode(renderer_, batchBlended_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  }
  SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
  triangles_ += static_cast<int>(indices_.size() / 3);
  ++batches_;
  vertices_.clear();
  indices_.clear();
}

// Keeps the part of a convex polygon on one side of an axis-aligned line, in screen (space 0)
// or texture (space 1) coordinates; the other coordinates follow linearly.
static void ClipAgainst(std::vector<ClipVertex>& poly, int space, int axis, float limit,
                        bool keepBelow, std::vector<ClipVertex>& scratch) {
  scratch.clear();
  const std::size_t n = poly.size();
  auto value = [&](const ClipVertex& v) { return space == 0 ? v.screen[axis] : v.uv[axis]; };
  for (std::size_t i = 0; i < n; ++i) {
    const ClipVertex& a = poly[i];
    const ClipVertex& b = poly[(i + 1) % n];
    const float da = keepBelow ? limit - value(a) : value(a) - limit;
    const float db = keepBelow ? limit - value(b) : value(b) - limit;
    if (da >= 0.0f) scratch.push_back(a);
    if ((da >= 0.0f) != (db >= 0.0f)) {
      const float t = da / (da - db);
      scratch.push_back(ClipVertex{a.screen + (b.screen - a.screen) * t, a.uv + (b.uv - a.uv) * t});
    }
  }
  poly.swap(scratch);
}

bool RenderContext::InsideSafeArea(const ClipVertex* v, std::size_t n) const {
  const float lo = -kClipMargin;
  const float hx = static_cast<float>(width_) + kClipMargin;
  const float hy = static_cast<float>(height_) + kClipMargin;
  for (std::size_t i = 0; i < n; ++i) {
    const Vector2 p = v[i].screen;
    if (!(p.x >= lo && p.y >= lo && p.x <= hx && p.y <= hy)) return false;
  }
  return true;
}

void RenderContext::EmitTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c,
                                 SDL_Color color, int depth) {
  // SDL's software rasteriser works out texture coordinates in 32-bit integers: the triangle's
  // area (in half pixels, so 8× its pixel area) times a texel coordinate must stay well below
  // 2^31, or it reads outside the texture. Large textured triangles are split until it does.
  if (batchTexture_ != nullptr && depth < 10) {
    const float area = std::abs(Cross(a.screen, b.screen, c.screen)) * 0.5f;
    if (area * 8.0f * static_cast<float>(batchTextureSide_ + 1) > kTexturedAreaLimit) {
      const float ab = glm::length(b.screen - a.screen);
      const float bc = glm::length(c.screen - b.screen);
      const float ca = glm::length(a.screen - c.screen);
      auto mid = [](const ClipVertex& p, const ClipVertex& q) {
        return ClipVertex{(p.screen + q.screen) * 0.5f, (p.uv + q.uv) * 0.5f};
      };
      if (ab >= bc && ab >= ca) {
        const ClipVertex m = mid(a, b);
        EmitTriangle(a, m, c, color, depth + 1);
        EmitTriangle(m, b, c, color, depth + 1);
      } else if (bc >= ca) {
        const ClipVertex m = mid(b, c);
        EmitTriangle(a, b, m, color, depth + 1);
        EmitTriangle(a, m, c, color, depth + 1);
      } else {
        const ClipVertex m = mid(c, a);
        EmitTriangle(a, b, m, color, depth + 1);
        EmitTriangle(m, b, c, color, depth + 1);
      }
      return;
    }
  }
  const int base = static_cast<int>(vertices_.size());
  Push(a.screen, a.uv, color);
  Push(b.screen, b.uv, color);
  Push(c.screen, c.uv, color);
  indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

void RenderContext::EmitConvex(std::vector<ClipVertex>& poly, SDL_Color color) {
  if (poly.size() < 3) return;
  if (!InsideSafeArea(poly.data(), poly.size())) {
    // Far-reaching shapes are cut to the picture first: SDL's rasteriser overflows on
    // coordinates far outside it.
    const float lo = -kClipMargin * 0.5f;
    ClipAgainst(poly, 0, 0, lo, false, scratch_);
    if (poly.size() >= 3) ClipAgainst(poly, 0, 0, static_cast<float>(width_) - lo, true, scratch_);
    if (poly.size() >= 3) ClipAgainst(poly, 0, 1, lo, false, scratch_);
    if (poly.size() >= 3) ClipAgainst(poly, 0, 1, static_cast<float>(height_) - lo, true, scratch_);
    if (poly.size() < 3) return;
  }
  if (batchTexture_ == nullptr) {
    const int base = static_cast<int>(vertices_.size());
    for (const ClipVertex& v : poly) Push(v.screen, v.uv, color);
    for (int k = 1; k + 1 < static_cast<int>(poly.size()); ++k) {
      indices_.insert(indices_.end(), {base, base + k, base + k + 1});
    }
    return;
  }
  for (std::size_t k = 1; k + 1 < poly.size(); ++k)
    EmitTriangle(poly[0], poly[k], poly[k + 1], color, 0);
}

bool RenderContext::FillUprightRect(const std::vector<Vector2>& points, const Color& color) {
  if (points.size() != 4) return false;
  Vector2 lo = points[0];
  Vector2 hi = points[0];
  for (const Vector2& p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  for (const Vector2& p : points) {
    const bool onX = std::abs(p.x - lo.x) < 0.01f || std::abs(p.x - hi.x) < 0.01f;
    const bool onY = std::abs(p.y - lo.y) < 0.01f || std::abs(p.y - hi.y) < 0.01f;
    if (!onX || !onY) return false;
  }
  // Whole pixels whose centres are inside, as the triangle rasteriser covers them.
  const float w = static_cast<float>(width_);
  const float h = static_cast<float>(height_);
  const int x0 = static_cast<int>(std::ceil(std::clamp(lo.x, 0.0f, w) - 0.5f));
  const int x1 = static_cast<int>(std::ceil(std::clamp(hi.x, 0.0f, w) - 0.5f));
  const int y0 = static_cast<int>(std::ceil(std::clamp(lo.y, 0.0f, h) - 0.5f));
  const int y1 = static_cast<int>(std::ceil(std::clamp(hi.y, 0.0f, h) - 0.5f));
  if (x1 <= x0 || y1 <= y0) return true;
  Flush();
  const SDL_Color c = ToSdlColor(color);
  SDL_SetRenderDrawBlendMode(renderer_, c.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderFillRect(renderer_, &rect);
  return true;
}

void RenderContext::FillConvex(const std::vector<Vector2>& points, const Color& color) {
  if (points.size() < 3 || color.a <= 0.0f) return;
  // Upright rectangles (ground, walls, soil) are filled as rectangles: the software renderer
  // then fills rows directly instead of rasterising two large triangles.
  if (FillUprightRect(points, color)) return;
  Use(nullptr, color.a < 1.0f);
  poly_.clear();
  for (const Vector2& p : points) poly_.push_back(ClipVertex{p, {0, 0}});
  EmitConvex(poly_, ToSdlColor(color));
}

void RenderContext::FillTriangles(const std::vector<Vector2>& points,
                                  const std::vector<int>& indices, const Color& color) {
  if (points.empty() || indices.empty() || color.a <= 0.0f) return;
  Use(nullptr, color.a < 1.0f);
  const SDL_Color c = ToSdlColor(color);
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    poly_ = {ClipVertex{points[static_cast<std::size_t>(indices[t])], {0, 0}},
             ClipVertex{points[static_cast<std::size_t>(indices[t + 1])], {0, 0}},
             ClipVertex{points[static_cast<std::size_t>(indices[t + 2])], {0, 0}}};
    EmitConvex(poly_, c);
  }
}

void RenderContext::FillTrianglesTextured(const std::vector<Vector2>& points,
                                          const std::vector<int>& indices,
                                          const ScreenMap& localMap, float planeZ, Vector2 localMin,
                                          Vector2 localMax, const Material& material,
                                          const SpritePtr& texture) {
  const Color tint = material.color;
  SDL_Texture* tex = TextureOf(texture);
  // Screen to the local plane: invert the 2×2 part of the map.
  const float a = localMap.ax.x;
  const float b = localMap.ax.y;
  const float c = localMap.ay.x;
  const float d = localMap.ay.y;
  const float det = a * d - b * c;
  const Vector2 size = localMax - localMin;
  const Vector2 scale = material.textureScale;
  const bool usable = tex != nullptr && std::abs(det) > 1e-6f && size.x > 0.0f && size.y > 0.0f &&
                      std::isfinite(scale.x) && std::isfinite(scale.y) &&
                      std::isfinite(material.textureOffset.x) &&
                      std::isfinite(material.textureOffset.y);
  if (!usable) {
    FillTriangles(points, indices, tint);
    return;
  }
  const Vector2 origin = localMap(Vector3{0.0f, 0.0f, planeZ});
  std::vector<ClipVertex> mapped(points.size());
  Vector2 lo{1e30f, 1e30f};
  Vector2 hi{-1e30f, -1e30f};
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vector2 q = points[i] - origin;
    const Vector2 local{(d * q.x - b * q.y) / det, (-c * q.x + a * q.y) / det};
    const Vector2 uv = (local - localMin) / size * scale + material.textureOffset;
    mapped[i] = ClipVertex{points[i], uv};
    lo = glm::min(lo, uv);
    hi = glm::max(hi, uv);
  }
  constexpr float kEdge = 1e-4f;
  const int i0 = static_cast<int>(std::floor(lo.x + kEdge));
  const int i1 = static_cast<int>(std::ceil(hi.x - kEdge));
  const int j0 = static_cast<int>(std::floor(lo.y + kEdge));
  const int j1 = static_cast<int>(std::ceil(hi.y - kEdge));
  if (static_cast<long>(i1 - i0) * static_cast<long>(j1 - j0) > kMaxTextureCells) {
    FillTriangles(points, indices, tint);
    return;
  }
  if (CopyTiles(points, localMap, lo, hi, i0, i1, j0, j1, texture, tint)) return;
  Use(tex);
  const SDL_Color col = ToSdlColor(tint);
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    for (int i = i0; i < i1; ++i) {
      for (int j = j0; j < j1; ++j) {
        poly_ = {mapped[static_cast<std::size_t>(indices[t])],
                 mapped[static_cast<std::size_t>(indices[t + 1])],
                 mapped[static_cast<std::size_t>(indices[t + 2])]};
        ClipAgainst(poly_, 1, 0, static_cast<float>(i), false, scratch_);
        if (poly_.size() >= 3) ClipAgainst(poly_, 1, 0, static_cast<float>(i + 1), true, scratch_);
        if (poly_.size() >= 3) ClipAgainst(poly_, 1, 1, static_cast<float>(j), false, scratch_);
        if (poly_.size() >= 3) ClipAgainst(poly_, 1, 1, static_cast<float>(j + 1), true, scratch_);
        if (poly_.size() < 3) continue;
        // Into the cell's own texture coordinates; texture rows run down, the plane's y up.
        for (ClipVertex& v : poly_) {
          v.uv = glm::clamp(
              Vector2{v.uv.x - static_cast<float>(i), 1.0f - (v.uv.y - static_cast<float>(j))},
              Vector2(0.0f), Vector2(1.0f));
        }
        EmitConvex(poly_, col);
      }
    }
  }
}

bool RenderContext::CopyTiles(const std::vector<Vector2>& points, const ScreenMap& localMap,
                              Vector2 lo, Vector2 hi, int i0, int i1, int j0, int j1,
                              const SpritePtr& texture, const Color& tint) {
  // Only an upright, unmirrored rectangle: each repeat is then the tile made at the size it is
  // shown, copied pixel for pixel (the last column or row of a repeat may be left out so that
  // neighbours meet on whole pixels).
  if (points.size() != 4 || std::abs(localMap.ax.y) > 1e-4f || std::abs(localMap.ay.x) > 1e-4f ||
      localMap.ax.x <= 0.0f || localMap.ay.y >= 0.0f) {
    return false;
  }
  Vector2 smin = points[0];
  Vector2 smax = points[0];
  for (const Vector2& p : points) {
    smin = glm::min(smin, p);
    smax = glm::max(smax, p);
  }
  for (const Vector2& p : points) {
    const bool onX = std::abs(p.x - smin.x) < 0.01f || std::abs(p.x - smax.x) < 0.01f;
    const bool onY = std::abs(p.y - smin.y) < 0.01f || std::abs(p.y - smax.y) < 0.01f;
    if (!onX || !onY) return false;
  }
  const Vector2 span = hi - lo;
  if (span.x <= 0.0f || span.y <= 0.0f) return false;
  const float cw = (smax.x - smin.x) / span.x;  // pixels of one repeat
  const float ch = (smax.y - smin.y) / span.y;
  const int tw = static_cast<int>(std::ceil(cw - 0.01f));
  const int th = static_cast<int>(std::ceil(ch - 0.01f));
  if (tw <= 0 || th <= 0 || tw > 2048 || th > 2048) return false;
  SDL_Texture* tile = ShownTextureOf(texture, tw, th, false, false);
  if (tile == nullptr || tint.a <= 0.0f) return tile != nullptr;
  Flush();
  const SDL_Color c = ToSdlColor(tint);
  SDL_SetTextureColorMod(tile, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tile, c.a);
  auto sx = [&](float u) { return static_cast<int>(std::lround(smin.x + (u - lo.x) * cw)); };
  auto sy = [&](float v) { return static_cast<int>(std::lround(smax.y - (v - lo.y) * ch)); };
  for (int i = i0; i < i1; ++i) {
    const float ua = std::max(static_cast<float>(i), lo.x);
    const float ub = std::min(static_cast<float>(i + 1), hi.x);
    const int x0 = sx(ua);
    const int x1 = sx(ub);
    const int srcX = static_cast<int>(std::lround((ua - static_cast<float>(i)) * cw));
    const int w = std::min(x1 - x0, tw - srcX);
    if (w <= 0 || x1 < 0 || x0 > width_) continue;
    for (int j = j0; j < j1; ++j) {
      const float va = std::max(static_cast<float>(j), lo.y);
      const float vb = std::min(static_cast<float>(j + 1), hi.y);
      const int y0 = sy(vb);  // the repeat's top: texture rows run down, the plane's y up
      const int y1 = sy(va);
      const int srcY = static_cast<int>(std::lround((static_cast<float>(j + 1) - vb) * ch));
      const int h = std::min(y1 - y0, th - srcY);
      if (h <= 0 || y1 < 0 || y0 > height_) continue;
      const SDL_Rect src{srcX, srcY, w, h};
      const SDL_Rect dst{x0, y0, w, h};
      SDL_RenderCopy(renderer_, tile, &src, &dst);
      ++copies_;
    }
  }
  SDL_SetTextureColorMod(tile, 255, 255, 255);
  SDL_SetTextureAlphaMod(tile, 255);
  return true;
}

void RenderContext::TexturedQuad(const Vector2 corners[4], const Vector2 uvs[4],
                                 SDL_Texture* texture, const Color& color) {
  if (texture == nullptr || color.a <= 0.0f) return;
  Use(texture);
  const SDL_Color c = ToSdlColor(color);
  const ClipVertex q[4] = {
      {corners[0], uvs[0]}, {corners[1], uvs[1]}, {corners[2], uvs[2]}, {corners[3], uvs[3]}};
  const float area = std::abs(Cross(corners[0], corners[1], corners[2]));
  if (InsideSafeArea(q, 4) &&
      area * 8.0f * static_cast<float>(batchTextureSide_ + 1) <= kTexturedAreaLimit) {
    // As one quad with shared corners: the software renderer copies upright ones as rectangles.
    const int base = static_cast<int>(vertices_.size());
    for (const ClipVertex& v : q) Push(v.screen, v.uv, c);
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    return;
  }
  poly_.assign(q, q + 4);
  EmitConvex(poly_, c);
}

SDL_Texture* RenderContext::TextureOf(const SpritePtr& sprite) {
  return owner_.caches().Sprite(sprite);
}

SDL_Texture* RenderContext::ShownTextureOf(const SpritePtr& sprite, int width, int height,
                                           bool flipX, bool flipY) {
  return owner_.caches().Shown(sprite, width, height, flipX, flipY);
}

const SDL_Rect* RenderContext::CoreOf(SDL_Texture* texture) const {
  return texture == nullptr ? nullptr : owner_.caches().Core(texture);
}

void RenderContext::Copy(SDL_Texture* texture, int x, int y, int w, int h, const Color& color) {
  if (texture == nullptr || color.a <= 0.0f) return;
  // Only the part that can still show: the visible box, cut to the picture.
  const int cx0 = std::max({x, visible_.x0, 0});
  const int cy0 = std::max({y, visible_.y0, 0});
  const int cx1 = std::min({x + w, visible_.x1, width_});
  const int cy1 = std::min({y + h, visible_.y1, height_});
  if (cx1 <= cx0 || cy1 <= cy0) return;
  Flush();
  const SDL_Color c = ToSdlColor(color);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  // Copies the part [px, px + pw) × [py, py + ph) of the texture to its place, as cut.
  auto part = [&](int px, int py, int pw, int ph) {
    const int x0 = std::max(x + px, cx0);
    const int y0 = std::max(y + py, cy0);
    const int x1 = std::min(x + px + pw, cx1);
    const int y1 = std::min(y + py + ph, cy1);
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Rect from{x0 - x, y0 - y, x1 - x0, y1 - y0};
    const SDL_Rect to{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderCopy(renderer_, texture, &from, &to);
  };
  const SDL_Rect* core = owner_.caches().Core(texture);
  int tw = 0;
  int th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  if (core != nullptr && c.a == 255 && tw == w && th == h) {
    // The opaque core without blending, the rim around it blended.
    part(0, 0, w, core->y);
    part(0, core->y + core->h, w, h - core->y - core->h);
    part(0, core->y, core->x, core->h);
    part(core->x + core->w, core->y, w - core->x - core->w, core->h);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    part(core->x, core->y, core->w, core->h);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  } else {
    part(0, 0, w, h);
  }
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  ++copies_;
}

SDL_Texture* RenderContext::DiscTexture() {
  return owner_.caches().Disc();
}

TextPicture RenderContext::Text(const std::string& text, int pointSize, bool bold, int alignment) {
  return owner_.caches().Text(text, pointSize, bold, alignment);
}

// ------------------------------------------------------------------------------------------
// Geometry

std::vector<Vector2> ConvexHull(std::vector<Vector2> p) {
  if (p.size() < 3) return p;
  std::sort(p.begin(), p.end(), [](const Vector2& a, const Vector2& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  std::vector<Vector2> hull(p.size() * 2);
  std::size_t k = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p[i]) <= 0.0f) --k;
    hull[k++] = p[i];
  }
  for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0.0f) --k;
    hull[k++] = p[i - 1];
  }
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

void ProjectedEllipse(const ScreenMap& map, const Vector3& center, float radius, int segments,
                      std::vector<Vector2>& out) {
  // The sphere's shadow is the image of the unit disc under the 2×3 matrix A = r·[ax; ay]. Its
  // outline is L·(cos t, sin t) for any L with L·Lᵀ = A·Aᵀ; L is the Cholesky factor.
  const Vector2 c = map(center);
  const float sa = radius * radius * glm::dot(map.ax, map.ax);
  const float sb = radius * radius * glm::dot(map.ax, map.ay);
  const float sc = radius * radius * glm::dot(map.ay, map.ay);
  float l00 = 0, l10 = 0, l01 = 0, l11 = 0;
  if (sa >= sc && sa > 1e-12f) {
    l00 = std::sqrt(sa);
    l10 = sb / l00;
    l11 = std::sqrt(std::max(0.0f, sc - l10 * l10));
  } else if (sc > 1e-12f) {
    l11 = std::sqrt(sc);
    l01 = sb / l11;
    l00 = std::sqrt(std::max(0.0f, sa - l01 * l01));
  }
  for (int i = 0; i < segments; ++i) {
    const float t = static_cast<float>(i) * 6.28318530718f / static_cast<float>(segments);
    const float ct = std::cos(t);
    const float st = std::sin(t);
    out.emplace_back(c.x + l00 * ct + l01 * st, c.y + l10 * ct + l11 * st);
  }
}

int SegmentsFor(float radiusPixels) {
  if (!std::isfinite(radiusPixels)) return 12;
  return std::clamp(static_cast<int>(std::ceil(std::sqrt(std::max(0.0f, radiusPixels)) * 4.0f)), 12,
                    96);
}

std::vector<int> Triangulate(const std::vector<Vector2>& polygon) {
  std::vector<int> out;
  const int n = static_cast<int>(polygon.size());
  if (n < 3) return out;
  float area = 0.0f;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    area += polygon[j].x * polygon[i].y - polygon[i].x * polygon[j].y;
  }
  if (std::abs(area) < 1e-9f) return out;
  const float sign = area > 0.0f ? 1.0f : -1.0f;
  std::vector<int> v(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = i;
  auto inside = [](Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    const float d1 = Cross(a, b, p);
    const float d2 = Cross(b, c, p);
    const float d3 = Cross(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
  };
  int guard = 0;
  while (v.size() > 3 && guard < n * n) {
    ++guard;
    bool clipped = false;
    const std::size_t m = v.size();
    for (std::size_t i = 0; i < m; ++i) {
      const int ia = v[(i + m - 1) % m];
      const int ib = v[i];
      const int ic = v[(i + 1) % m];
      const Vector2 a = polygon[static_cast<std::size_t>(ia)];
      const Vector2 b = polygon[static_cast<std::size_t>(ib)];
      const Vector2 c = polygon[static_cast<std::size_t>(ic)];
      if (Cross(a, b, c) * sign <= 0.0f) continue;  // a reflex corner
      bool ear = true;
      for (std::size_t k = 0; k < m && ear; ++k) {
        const int ik = v[k];
        if (ik == ia || ik == ib || ik == ic) continue;
        if (inside(polygon[static_cast<std::size_t>(ik)], a, b, c)) ear = false;
      }
      if (!ear) continue;
      out.insert(out.end(), {ia, ib, ic});
      v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // crossing edges: what is left is not drawn
  }
  if (v.size() == 3) out.insert(out.end(), {v[0], v[1], v[2]});
  return out;
}

// ------------------------------------------------------------------------------------------
// WorldRenderer

WorldRenderer& WorldRenderer::Get() {
  Engine& engine = Engine::Current();
  if (auto* w = engine.GetSystem<WorldRenderer>()) return *w;
  auto made = std::make_shared<WorldRenderer>();
  WorldRenderer* raw = made.get();
  if (const Display* d = engine.GetSystem<Display>()) raw->displayFramesSeen_ = d->framesDrawn();
  engine.AddSystem(std::move(made));
  return *raw;
}

WorldRenderer* WorldRenderer::Find() {
  Engine* engine = Engine::TryCurrent();
  return engine == nullptr ? nullptr : engine->GetSystem<WorldRenderer>();
}

WorldRenderer::WorldRenderer() : caches_(std::make_unique<Caches>()) {}
WorldRenderer::~WorldRenderer() = default;

void WorldRenderer::Register(Renderer* renderer) {
  if (std::find(renderers_.begin(), renderers_.end(), renderer) == renderers_.end()) {
    renderers_.push_back(renderer);
  }
}

void WorldRenderer::Unregister(Renderer* renderer) {
  std::erase(renderers_, renderer);
}

void WorldRenderer::ComponentDestroyed(Component& component) {
  if (auto* r = dynamic_cast<Renderer*>(&component)) Unregister(r);
}

void WorldRenderer::Draw() {
  Engine* engine = Engine::TryCurrent();
  Display* display = engine == nullptr ? nullptr : engine->GetSystem<Display>();
  if (display == nullptr) return;
  if (display->framesDrawn() == displayFramesSeen_) {
    // The display has not cleared this frame's picture yet: it comes after us.
    waitingForDisplay_ = true;
    return;
  }
  displayFramesSeen_ = display->framesDrawn();
  DrawWithMainCamera(*display);
}

void WorldRenderer::EndFrame() {
  if (!waitingForDisplay_) return;
  waitingForDisplay_ = false;
  Engine* engine = Engine::TryCurrent();
  Display* display = engine == nullptr ? nullptr : engine->GetSystem<Display>();
  if (display == nullptr || display->framesDrawn() == displayFramesSeen_) return;
  displayFramesSeen_ = display->framesDrawn();
  DrawWithMainCamera(*display);
}

bool ScreenCoveredAfter(const Engine& engine, const EngineSystem* after) {
  bool past = after == nullptr;
  for (const auto& system : engine.systems()) {
    if (!past) {
      past = system.get() == after;
      continue;
    }
    if (auto* cover = dynamic_cast<ScreenCover*>(system.get()); cover && cover->CoversScreen()) {
      return true;
    }
  }
  return false;
}

void WorldRenderer::DrawWithMainCamera(Display& display) {
  stats_ = FrameStats{};
  if (Engine* engine = Engine::TryCurrent();
      engine != nullptr && ScreenCoveredAfter(*engine, nullptr)) {
    // Hidden under a closed transition or an opaque curtain: the display's clear is enough.
    stats_.covered = true;
    return;
  }
  if (Camera* camera = Camera::main()) RenderNow(display, *camera);
}

void WorldRenderer::RenderNow(Display& display, const Camera& camera) {
  SDL_Renderer* sdl = DisplayRenderer(display);
  if (sdl == nullptr) return;
  const int w = display.width();
  const int h = display.height();
  caches_->shownBudget = std::max(0L, shownCacheBytes);
  caches_->Begin(sdl, DisplayPixelFormat(display),
                 static_cast<float>(h) / (2.0f * camera.effectiveOrthographicSize()), w, h);

  const SDL_Color bg = ToSdlColor(camera.backgroundColor);
  SDL_SetRenderDrawColor(sdl, bg.r, bg.g, bg.b, bg.a);
  SDL_RenderClear(sdl);

  struct Item {
    int layer;
    int order;
    float depth;
    std::int64_t id;
    Renderer* renderer;
  };
  std::vector<Item> items;
  items.reserve(renderers_.size());
  for (Renderer* r : renderers_) {
    if (!r->alive() || r->destroyPending() || !r->isActiveAndEnabled()) continue;
    float depth = r->SortDepth();
    if (!std::isfinite(depth)) depth = 0.0f;  // keeps the sort well defined
    items.push_back({r->sortingLayerIndex(), r->sortingOrder, depth, r->GetInstanceID(), r});
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;  // further away first
    return a.id < b.id;
  });

  {
    RenderContext context(sdl, *this, camera, w, h);
    // Front to back: what is wholly behind opaque pictures in front is left out, and a picture
    // partly behind them is copied only where it can still show.
    caches_->occlusion.Reset(w, h);
    std::vector<PixelBox>& visible = caches_->visible;
    visible.assign(items.size(), PixelBox{0, 0, w, h});
    for (std::size_t i = items.size(); i-- > 0;) {
      PixelBox bounds;
      PixelBox opaque;
      if (!leaveOutHidden || !items[i].renderer->Footprint(context, bounds, opaque)) continue;
      visible[i] = caches_->occlusion.Visible(bounds);
      if (visible[i].empty()) continue;
      caches_->occlusion.Cover(opaque);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (visible[i].empty()) {
        ++stats_.hidden;
        continue;
      }
      context.set_visible(visible[i]);
      items[i].renderer->Render(context);
    }
    context.Flush();
    stats_.renderers = static_cast<int>(items.size()) - stats_.hidden;
    stats_.triangles = context.triangles();
    stats_.batches = context.batches();
    stats_.copies = context.copies();
  }
  // The camera's picture effect, over the finished world picture and under the interface.
  if (auto* effect = camera.GetComponent<ImageEnhancement>();
      effect != nullptr && effect->isActiveAndEnabled()) {
    caches_->enhancement.Run(sdl, w, h, *effect);
  }
  caches_->End();
  stats_.cacheBytes = caches_->Bytes();
}

}  // namespace zg::engine

/*
 * Turns Image and Text components into RGBA pixels and gets them on screen. What is made for a
 * component is kept in images_ or texts_ with a key built from its settings; while the key
 * matches, the stored pixels are used again, and when it differs they are made anew under a new
 * stamp. With layer_ set, the result is queued there as a piece that points into the entry, so the
 * entry must stay untouched until the layer has drawn; without it, the pixels go into a texture
 * that is copied at once. Use comes first, as both draw methods return while renderer_ is null.
 */
#include "platform/interface/detail/ui_pictures.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/base/bits.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/interface/ui_graphics.h"
#include "platform/rendering/detail/fonts.h"

namespace zg::engine {

namespace {

constexpr int kLargestPicture = 4096;  // pixels along a side; larger shapes are made in part
constexpr float kFarthest = 1.0e6f;    // pixels from the screen beyond which nothing is drawn

// A box that can be drawn: finite, and not absurdly far or large (content gone wrong).
bool Drawable(const Rect& r) {
  for (float v : {r.x, r.y, r.width, r.height}) {
    if (!std::isfinite(v) || std::abs(v) > kFarthest) return false;
  }
  return true;
}

// Non-finite input gives 0, because clamp lets NaN through and lround has no defined result for
// it. 0.5 becomes 128, as 127.5 rounds away from zero.
std::uint8_t Channel(float v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Red goes in the low byte and alpha in the top one, so opaque red is 0xff0000ff; callers read the
// alpha back with p >> 24.
std::uint32_t Packed(const Color& c) {
  return std::uint32_t{Channel(c.r)} | (std::uint32_t{Channel(c.g)} << 8) |
         (std::uint32_t{Channel(c.b)} << 16) | (std::uint32_t{Channel(c.a)} << 24);
}

std::uint32_t Bits(float v) {
  return BitCast<std::uint32_t>(v);
}

enum class Shape { Rectangle, Ellipse, Ring, Sprite };

// Straight-alpha sample of a sprite at picture coordinates u, v in 0..1, smoothly.
Color Sample(const PixelImage& px, float u, float v) {
  const float x = u * static_cast<float>(px.width) - 0.5f;
  const float y = v * static_cast<float>(px.height) - 0.5f;
  // floor, not a plain cast, which rounds towards zero: at u = 0, x is -0.5, so x0 is -1 and fx
  // 0.5. The clamp in at() then repeats the edge pixel.
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0);
  const float fy = y - static_cast<float>(y0);
  auto at = [&](int xi, int yi) {
    xi = std::clamp(xi, 0, px.width - 1);
    yi = std::clamp(yi, 0, px.height - 1);
    const std::uint8_t* p = px.Pixel(xi, yi);
    // Weighted by alpha, so clear pixels do not darken the edges.
    const float a = static_cast<float>(p[3]) / 255.0f;
    return Color{static_cast<float>(p[0]) / 255.0f * a, static_cast<float>(p[1]) / 255.0f * a,
                 static_cast<float>(p[2]) / 255.0f * a, a};
  };
  const Color c00 = at(x0, y0);
  const Color c10 = at(x0 + 1, y0);
  const Color c01 = at(x0, y0 + 1);
  const Color c11 = at(x0 + 1, y0 + 1);
  auto mix = [&](float a, float b, float c, float d) {
    return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
  };
  Color out{mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g),
            mix(c00.b, c10.b, c01.b, c11.b), mix(c00.a, c10.a, c01.a, c11.a)};
  // Back to straight alpha. Halfway between opaque red and a clear pixel the mix is r = 0.5, a =
  // 0.5, and dividing restores r = 1. A fully clear result is left alone, as it can't be divided.
  if (out.a > 0.0f) {
    out.r /= out.a;
    out.g /= out.a;
    out.b /= out.a;
  }
  return out;
}

// One image to be made, measured in pixels of the whole shape whatever part of it is asked for.
// DrawImage fills it in, and Pixels calls Coverage for the outline and fill of each pixel, then
// Sample for the sprite.
struct Bake {
  Shape shape = Shape::Rectangle;
  int width = 0;  // the whole shape, pixels
  int height = 0;
  float radius = 0.0f;  // round corners of a rectangle, pixels
  const PixelImage* sprite = nullptr;
  Rect spriteRect;  // where the sprite lies, pixels of the whole shape (it may overflow it)
  ImageType type = ImageType::Simple;
  FillMethod method = FillMethod::Horizontal;
  // Read by method: 1 means from the right for Horizontal and from the top for Vertical, and
  // Radial360 takes 0 to 3 as an index into kStarts.
  int origin = 0;
  float amount = 1.0f;
  bool clockwise = true;
  Color colour;

  // Coverage of the shape at a pixel of the whole shape (x right, y down).
  float Coverage(int x, int y) const {
    const float px = static_cast<float>(x) + 0.5f;
    const float py = static_cast<float>(y) + 0.5f;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    float c = 1.0f;
    switch (shape) {
      case Shape::Rectangle:
        if (radius > 0.0f) {
          // The nearest point of the rectangle inset by the radius; its distance decides the
          // coverage. With radius 8, pixel (2, 2) is 7.78 from (8, 8) and gets 8 - 7.78 + 0.5 =
          // 0.72. The radius must not exceed half of either side, or the clamp bounds would cross.
          const float cx = std::clamp(px, radius, w - radius);
          const float cy = std::clamp(py, radius, h - radius);
          c = std::clamp(radius - std::hypot(px - cx, py - cy) + 0.5f, 0.0f, 1.0f);
        }
        break;
      case Shape::Ellipse:
      case Shape::Ring: {
        const float a = w * 0.5f;
        const float b = h * 0.5f;
        // Distance from the centre in units of the radii, 1 on the outline. Multiplying by the
        // shorter radius turns it back into pixels, only roughly so off the short axis of a
        // stretched ellipse, for an edge about a pixel soft.
        const float d = std::hypot((px - a) / a, (py - b) / b);
        const float scale = std::min(a, b);
        c = std::clamp((1.0f - d) * scale + 0.5f, 0.0f, 1.0f);
        if (shape == Shape::Ring) {
          const float inner = 1.0f - 0.16f;  // the outline is 16 % of the radius
          c = std::min(c, std::clamp((d - inner) * scale + 0.5f, 0.0f, 1.0f));
        }
        break;
      }
      case Shape::Sprite:
        break;
    }
    if (type != ImageType::Filled || amount >= 1.0f) return c;
    switch (method) {
      case FillMethod::Horizontal: {
        const float along = origin == 1 ? w - px : px;
        // The pixel where the fill ends is covered in part: with w = 100 and amount = 0.255, pixel
        // 24 counts in full, pixel 25 by 25.5 - 25 = 0.5 and pixel 26 not at all.
        return c * std::clamp(amount * w - (along - 0.5f), 0.0f, 1.0f);
      }
      case FillMethod::Vertical: {
        const float along = origin == 1 ? py : h - py;
        return c * std::clamp(amount * h - (along - 0.5f), 0.0f, 1.0f);
      }
      case FillMethod::Radial360: {
        // Screen angles: 0 to the right, growing clockwise on screen (y points down).
        constexpr float kStarts[4] = {90.0f, 0.0f, 270.0f, 180.0f};
        const float tau = 2.0f * glm::pi<float>();
        const float start = glm::radians(kStarts[std::clamp(origin, 0, 3)]);
        const float angle = std::atan2(py - h * 0.5f, px - w * 0.5f);
        float turned = clockwise ? angle - start : start - angle;
        // fmod keeps the sign, so negative turns are moved up by a full one. Clockwise from the
        // top (270 degrees), a pixel straight to the right has -270, which becomes 90 and is drawn
        // once amount exceeds 0.25.
        turned = std::fmod(turned, tau);
        if (turned < 0.0f) turned += tau;
        return turned < amount * tau ? c : 0.0f;
      }
    }
    return c;
  }

  // The part [ox, ox + w) × [oy, oy + h) of the shape, RGBA bytes, top row first.
  std::vector<std::uint32_t> Pixels(int ox, int oy, int w, int h, bool& opaque) const {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    opaque = true;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        Color c = colour;
        float cover = Coverage(x + ox, y + oy);
        if (sprite != nullptr && cover > 0.0f) {
          const float u = (static_cast<float>(x + ox) + 0.5f - spriteRect.x) / spriteRect.width;
          const float v = (static_cast<float>(y + oy) + 0.5f - spriteRect.y) / spriteRect.height;
          if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f) {
            cover = 0.0f;  // beside a fitted sprite
          } else {
            const Color s = Sample(*sprite, u, v);
            c = Color{c.r * s.r, c.g * s.g, c.b * s.b, c.a};
            cover *= s.a;
          }
        }
        c.a *= cover;
        const std::uint32_t p = Packed(c);
        if ((p >> 24) != 255u) opaque = false;
        std::uint8_t* bytes =
            reinterpret_cast<std::uint8_t*>(&out[static_cast<std::size_t>(y) * w + x]);
        bytes[0] = static_cast<std::uint8_t>(p & 0xffu);
        bytes[1] = static_cast<std::uint8_t>((p >> 8) & 0xffu);
        bytes[2] = static_cast<std::uint8_t>((p >> 16) & 0xffu);
        bytes[3] = static_cast<std::uint8_t>(p >> 24);
      }
    }
    return out;
  }
};

// Byte length of the UTF-8 sequence starting with this byte (1 for stray bytes).
std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xf0) return 4;
  if (lead >= 0xe0) return 3;
  if (lead >= 0xc0) return 2;
  return 1;
}

// 0 for empty text and also when SDL_ttf can't measure it, so such text passes every width test.
int TextWidth(TTF_Font* font, const std::string& s) {
  int w = 0;
  int h = 0;
  if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Breaks one paragraph into lines no wider than maxWidth pixels (maxWidth <= 0: no limit), at
// spaces, and between letters for a word wider than a line.
void BreakParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth,
                    std::vector<std::string>& lines) {
  if (maxWidth <= 0 || TextWidth(font, paragraph) <= maxWidth) {
    lines.push_back(paragraph);
    return;
  }
  std::string current;
  std::size_t i = 0;
  while (i <= paragraph.size()) {
    std::size_t end = paragraph.find(' ', i);
    if (end == std::string::npos) end = paragraph.size();
    std::string word = paragraph.substr(i, end - i);
    i = end + 1;
    std::string candidate = current;
    if (!candidate.empty()) candidate += ' ';
    candidate += word;
    if (TextWidth(font, candidate) <= maxWidth) {
      current = std::move(candidate);
      continue;
    }
    if (!current.empty()) {
      lines.push_back(current);
      current.clear();
    }
    // Cuts the word into pieces that fit, at whole UTF-8 sequences only. With letters 10 pixels
    // wide and maxWidth 25, "abcde" gives the lines "ab" and "cd", and "e" stays as the start of
    // the next line.
    while (TextWidth(font, word) > maxWidth) {
      std::size_t cut = 0;
      std::size_t next = Utf8Length(static_cast<unsigned char>(word[0]));
      while (next < word.size() && TextWidth(font, word.substr(0, next)) <= maxWidth) {
        cut = next;
        next += Utf8Length(static_cast<unsigned char>(word[next]));
      }
      // Not even the first letter fits: it is taken all the same, so that the word gets shorter
      // each time and the loop ends. min covers a sequence cut off at the end of the text.
      if (cut == 0) cut = std::min(word.size(), Utf8Length(static_cast<unsigned char>(word[0])));
      lines.push_back(word.substr(0, cut));
      word.erase(0, cut);
    }
    current = std::move(word);
  }
  lines.push_back(current);
}

// Splits text into its lines as they are drawn: at line breaks, then to wrapWidth (0: no limit).
std::vector<std::string> BreakText(TTF_Font* font, const std::string& text, int wrapWidth) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Runs once more after the last line break, so "a\n" gives two lines, the second empty, and the
  // result is never without a line. FittedSize relies on that for lines.size() - 1.
  while (true) {
    const std::size_t end = text.find('\n', start);
    BreakParagraph(font, text.substr(start, end == std::string::npos ? end : end - start),
                   wrapWidth, lines);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// The largest pixel size from `size` down to `smallest` at which every word of the text fits the
// box's width whole and its lines, broken as they are drawn, fit the box's height; `smallest`
// when none does.
int FittedSize(const Text& text, const Rect& box, float spacing, int size, int smallest) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < text.text.size()) {
    const std::size_t end = text.text.find_first_of(" \n", start);
    const std::size_t stop = end == std::string::npos ? text.text.size() : end;
    if (stop > start) words.push_back(text.text.substr(start, stop - start));
    start = stop + 1;
  }
  const int width = std::max(1, static_cast<int>(std::floor(box.width)));
  // smallest itself isn't measured: from 20 down to 18, sizes 20 and 19 are tried and 18 is the
  // answer if both fail.
  for (int s = size; s > smallest; --s) {
    TTF_Font* font = Fonts::Get(s, text.bold);
    if (font == nullptr) return size;
    // Tested apart from the lines, because BreakText splits a word that is too wide and its parts
    // would then pass.
    const bool wordsFit = std::all_of(words.begin(), words.end(), [&](const std::string& w) {
      return TextWidth(font, w) <= width;
    });
    if (!wordsFit) continue;
    const auto lines = BreakText(font, text.text, text.wrap ? width : 0);
    const bool linesFit = std::all_of(lines.begin(), lines.end(), [&](const std::string& l) {
      return TextWidth(font, l) <= width;
    });
    const float height = static_cast<float>(TTF_FontLineSkip(font)) * spacing *
                             static_cast<float>(lines.size() - 1) +
                         static_cast<float>(TTF_FontHeight(font));
    if (linesFit && height <= box.height) return s;
  }
  return smallest;
}

}  // namespace

void InterfacePictures::Use(SDL_Renderer* renderer) {
  if (renderer == renderer_) return;
  // What was made for the old renderer went (or goes) with it.
  renderer_ = renderer;
  // Only dropped, not destroyed. sprites_ holds plain pixels and stays, and stamps_ runs on, so
  // that a picture made for the new renderer doesn't share a stamp with an older one.
  images_.clear();
  texts_.clear();
  made_ = 0;
}

void InterfacePictures::Free(SDL_Texture*& texture) {
  if (texture != nullptr) SDL_DestroyTexture(texture);
  texture = nullptr;
}

// The entries are keyed by address, so one that outlived its component could be taken for that of
// a new component at the same address. Pieces in the layer may point into the pixels dropped here,
// so none of this component's may be waiting to be drawn.
void InterfacePictures::Forget(const Component* component) {
  if (auto it = images_.find(component); it != images_.end()) {
    Free(it->second.texture);
    images_.erase(it);
  }
  if (auto it = texts_.find(component); it != texts_.end()) {
    for (TextLine& line : it->second.lines) Free(line.texture);
    texts_.erase(it);
  }
}

SDL_Texture* InterfacePictures::Upload(const std::vector<std::uint32_t>& rgba, int w, int h,
                                       bool opaque) {
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  if (t == nullptr) return nullptr;
  SDL_UpdateTexture(t, nullptr, rgba.data(), w * 4);
  SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return t;
}

const SpriteImage* InterfacePictures::SpriteOf(const Image& image) {
  const std::string& name = image.sprite;
  if (name.empty() || name == "Circle" || name == "Ring") return nullptr;
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.get();
  // A missing name isn't stored, so it is looked up again at each draw, while reported_ keeps the
  // message to one per Image.
  if (!Sprites::Exists(name)) {
    if (reported_.insert(image.GetInstanceID()).second) {
      Log::Errorf("Image '{}': field 'sprite': no sprite named '{}'; drawn as a plain rectangle",
                  HierarchyPath(image.gameObject()), name);
    }
    return nullptr;
  }
  SpritePtr sprite = Sprites::Get(name);
  const SpriteImage* raw = sprite && !sprite->pixels.empty() ? sprite.get() : nullptr;
  sprites_.emplace(name, std::move(sprite));
  return raw;
}

// Rounds the box to pixels, describes the image as a Bake, and then takes one of two ways: a plain
// rectangle is filled directly, any other shape is looked up in images_ and made only if its key
// has changed.
void InterfacePictures::DrawImage(const Image& image, const Rect& box, Color colour,
                                  float pixelsPerUnit) {
  if (renderer_ == nullptr || !Drawable(box)) return;
  const int x0 = static_cast<int>(std::lround(box.x));
  const int y0 = static_cast<int>(std::lround(box.y));
  // Both edges are rounded, not the width, so boxes that touch still touch: x = 10.4 and width
  // 10.4 give 10 to 21, and a neighbour starting at 20.8 begins at 21.
  const int w = static_cast<int>(std::lround(box.x + box.width)) - x0;
  const int h = static_cast<int>(std::lround(box.y + box.height)) - y0;
  if (w <= 0 || h <= 0) return;

  Bake bake;
  bake.width = w;
  bake.height = h;
  bake.colour = colour;
  const SpriteImage* sprite = SpriteOf(image);
  bake.sprite = sprite != nullptr ? &sprite->pixels : nullptr;
  bake.shape = bake.sprite != nullptr     ? Shape::Sprite
               : image.sprite == "Circle" ? Shape::Ellipse
               : image.sprite == "Ring"   ? Shape::Ring
                                          : Shape::Rectangle;
  if (bake.sprite != nullptr) {
    const Vector2 shape{static_cast<float>(bake.sprite->width),
                        static_cast<float>(bake.sprite->height)};
    bake.spriteRect = SpriteRectIn(Rect{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)},
                                   shape, image.scaleMode);
  }
  if (bake.shape == Shape::Rectangle && image.cornerRadius > 0.0f) {
    // Capped at half of each side, which Coverage needs: a radius of 20 pixels in a 200 by 30 box
    // becomes 15.
    bake.radius = std::min({image.cornerRadius * pixelsPerUnit, static_cast<float>(w) * 0.5f,
                            static_cast<float>(h) * 0.5f});
    if (!std::isfinite(bake.radius)) bake.radius = 0.0f;
  }
  bake.type = image.type;
  bake.method = image.fillMethod;
  bake.origin = image.fillOrigin;
  bake.amount = image.type == ImageType::Filled ? image.effectiveFillAmount() : 1.0f;
  bake.clockwise = image.fillClockwise;
  if (bake.amount <= 0.0f) return;
  if (bake.shape == Shape::Rectangle && bake.radius <= 0.0f && bake.amount >= 1.0f) {
    // A plain rectangle is filled rather than kept as a picture (a full-screen one would hold
    // 3.7 MB); an opaque one is written without blending.
    if (auto it = images_.find(&image); it != images_.end()) {
      Free(it->second.texture);
      images_.erase(it);
    }
    const std::uint32_t p = Packed(colour);
    const auto alpha = static_cast<Uint8>(p >> 24);
    if (alpha == 0) return;
    if (layer_ != nullptr) {
      InterfaceLayer::Piece piece;
      piece.at = SDL_Rect{x0, y0, w, h};
      piece.clip = clip_;
      piece.fill = p;
      layer_->Add(piece);
      return;
    }
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(p & 0xffu),
                           static_cast<Uint8>((p >> 8) & 0xffu),
                           static_cast<Uint8>((p >> 16) & 0xffu), alpha);
    SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect dst{x0, y0, w, h};
    SDL_RenderFillRect(renderer_, &dst);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // as the display left it
    return;
  }

  // Very large shapes are made only where they can be seen.
  int ox = 0;
  int oy = 0;
  int vw = w;
  int vh = h;
  if (w > kLargestPicture || h > kLargestPicture) {
    int outW = 0;
    int outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    // ox and oy are the pixels hidden left of and above the screen. With x0 = -300, w = 5000 and a
    // screen 1280 wide, ox is 300 and vw is 1580 - 300 = 1280.
    ox = std::clamp(-x0, 0, w);
    oy = std::clamp(-y0, 0, h);
    vw = std::clamp(outW - x0, 0, w) - ox;
    vh = std::clamp(outH - y0, 0, h) - oy;
    if (vw <= 0 || vh <= 0) return;
  }

  // Holds what Pixels reads, with the sprite represented by its name; a new setting that changes
  // the look has to be added here, or the old picture stays. The position is left out, so an image
  // that moves isn't made again unless its visible part is cut to the screen.
  std::vector<std::uint32_t> key = {
      static_cast<std::uint32_t>(w),
      static_cast<std::uint32_t>(h),
      static_cast<std::uint32_t>(ox),
      static_cast<std::uint32_t>(oy),
      static_cast<std::uint32_t>(vw),
      static_cast<std::uint32_t>(vh),
      Packed(colour),
      static_cast<std::uint32_t>(bake.shape),
      Bits(bake.radius),
      static_cast<std::uint32_t>(bake.type),
      static_cast<std::uint32_t>(bake.method),
      static_cast<std::uint32_t>(bake.origin),
      Bits(bake.amount),
      bake.clockwise ? 1u : 0u,
      static_cast<std::uint32_t>(std::hash<std::string>{}(image.sprite)),
      static_cast<std::uint32_t>(image.scaleMode)};
  ImagePicture& pic = images_[&image];
  if (pic.stamp == 0 || pic.key != key) {
    Free(pic.texture);
    pic.pixels = bake.Pixels(ox, oy, vw, vh, pic.opaque);
    pic.stamp = ++stamps_;
    ++made_;
    pic.key = std::move(key);
    pic.width = vw;
    pic.height = vh;
  }
  const SDL_Rect dst{x0 + ox, y0 + oy, pic.width, pic.height};
  // A picture is held once: as pixels while the layer composes it, as a texture while it is
  // copied directly (large pictures come with frames the layer leaves out). Made again from its
  // shape when the other form is needed; the stamp stays, the picture is the same.
  if (layer_ != nullptr) {
    Free(pic.texture);
    if (pic.pixels.empty()) pic.pixels = bake.Pixels(ox, oy, vw, vh, pic.opaque);
    layer_->Add(InterfaceLayer::Piece{pic.pixels.data(), dst, clip_, 0, pic.stamp});
    return;
  }
  if (pic.texture == nullptr) {
    if (pic.pixels.empty()) pic.pixels = bake.Pixels(ox, oy, vw, vh, pic.opaque);
    pic.texture = Upload(pic.pixels, pic.width, pic.height, pic.opaque);
    std::vector<std::uint32_t>().swap(pic.pixels);
  }
  if (pic.texture == nullptr) return;
  SDL_RenderCopy(renderer_, pic.texture, nullptr, &dst);
}

// Breaks and renders the lines only when the text or the key differs; placing them in the box is
// done anew at each call, so a moved box or a new alignment costs no rendering.
void InterfacePictures::DrawText(const Text& text, const Rect& box, Color colour,
                                 float pixelsPerUnit) {
  if (renderer_ == nullptr || text.text.empty() || !Drawable(box) ||
      !std::isfinite(pixelsPerUnit)) {
    return;
  }
  const auto toPixels = [pixelsPerUnit](int units) {
    // Units below 1 count as 1, and the result stays within 1 to Fonts::kMaxSize: 14 units at 1.5
    // pixels each give 21.
    return std::clamp(
        static_cast<int>(std::lround(static_cast<float>(std::max(1, units)) * pixelsPerUnit)), 1,
        Fonts::kMaxSize);
  };
  const int wrapWidth = text.wrap ? std::max(1, static_cast<int>(std::floor(box.width))) : 0;
  const float spacing =
      std::isfinite(text.lineSpacing) && text.lineSpacing > 0.0f ? text.lineSpacing : 1.0f;
  // A fitted text is measured again only when its box changes size.
  std::vector<std::uint32_t> key = {
      static_cast<std::uint32_t>(toPixels(text.fontSize)),
      text.bold ? 1u : 0u,
      static_cast<std::uint32_t>(wrapWidth),
      Packed(colour),
      text.bestFit ? static_cast<std::uint32_t>(toPixels(text.minFontSize)) : 0u,
      text.bestFit ? static_cast<std::uint32_t>(std::lround(box.width)) : 0u,
      text.bestFit ? static_cast<std::uint32_t>(std::lround(box.height)) : 0u};
  TextPicture& pic = texts_[&text];
  if (pic.key != key || pic.text != text.text) {
    for (TextLine& line : pic.lines) Free(line.texture);
    pic.lines.clear();
    pic.key = std::move(key);
    pic.text = text.text;
    const int size = text.bestFit
                         ? FittedSize(text, box, spacing, toPixels(text.fontSize),
                                      std::min(toPixels(text.minFontSize), toPixels(text.fontSize)))
                         : toPixels(text.fontSize);
    if (TTF_Font* font = Fonts::Get(size, text.bold)) {
      pic.lineSkip = TTF_FontLineSkip(font);
      pic.fontHeight = TTF_FontHeight(font);
      const std::vector<std::string> lines = BreakText(font, text.text, wrapWidth);
      const SDL_Color fg{Channel(colour.r), Channel(colour.g), Channel(colour.b), 255};
      const std::uint8_t alpha = Channel(colour.a);
      for (const std::string& s : lines) {
        TextLine line;
        line.height = pic.fontHeight;
        // An empty line has no surface but is still pushed, so it keeps its place and takes up a
        // step when drawn.
        SDL_Surface* rendered = s.empty() ? nullptr : TTF_RenderUTF8_Blended(font, s.c_str(), fg);
        SDL_Surface* rgba = rendered != nullptr
                                ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0)
                                : nullptr;
        if (rgba != nullptr) {
          std::vector<std::uint32_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h);
          for (int y = 0; y < rgba->h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) +
                              static_cast<std::ptrdiff_t>(y) * rgba->pitch;
            auto* out =
                reinterpret_cast<std::uint8_t*>(&pixels[static_cast<std::size_t>(y) * rgba->w]);
            for (int x = 0; x < rgba->w * 4; x += 4) {
              out[x] = row[x];
              out[x + 1] = row[x + 1];
              out[x + 2] = row[x + 2];
              // The text was rendered opaque, so the colour's alpha comes in here, rounded: 200 at
              // alpha 128 gives 25727 / 255 = 100.
              out[x + 3] = static_cast<std::uint8_t>((row[x + 3] * alpha + 127) / 255);
            }
          }
          line.pixels = std::move(pixels);
          line.stamp = ++stamps_;
          ++made_;
          line.width = rgba->w;
          line.height = rgba->h;
        }
        if (rgba != nullptr) SDL_FreeSurface(rgba);
        if (rendered != nullptr) SDL_FreeSurface(rendered);
        pic.lines.push_back(line);
      }
    }
  }
  if (pic.lines.empty()) return;
  // Example: 5 gives anchorRow 1 and remainder 2, so row = 0.5 and column = 1, the middle right.
  const int anchor = std::clamp(static_cast<int>(text.alignment), 0, 8);
  const int anchorRow = anchor / 3;  // the alignments go row by row, three to a row
  const float row = static_cast<float>(anchorRow) * 0.5f;      // 0 top, 0.5 middle, 1 bottom
  const float column = static_cast<float>(anchor % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
  const float step = static_cast<float>(pic.lineSkip) * spacing;
  const float blockHeight =
      step * static_cast<float>(pic.lines.size() - 1) + static_cast<float>(pic.fontHeight);
  // Places the whole block: 58 pixels of text in a box 100 high start 0, 21 or 42 below its top.
  // Text taller than the box makes the difference negative and sticks out above, except when
  // aligned to the top.
  float y = box.y + (box.height - blockHeight) * row;
  for (TextLine& line : pic.lines) {
    if (!line.pixels.empty()) {
      const float x = box.x + (box.width - static_cast<float>(line.width)) * column;
      const SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                         line.width, line.height};
      if (layer_ != nullptr) {
        layer_->Add(InterfaceLayer::Piece{line.pixels.data(), dst, clip_, 0, line.stamp});
      } else {
        if (line.texture == nullptr) {
          // Never opaque, as there is clear space around the letters. Unlike an image's, the
          // pixels are kept after the upload, since the test for empty pixels above decides
          // whether the line is drawn at all.
          line.texture = Upload(line.pixels, line.width, line.height, false);
        }
        if (line.texture != nullptr) SDL_RenderCopy(renderer_, line.texture, nullptr, &dst);
      }
    }
    y += step;
  }
}

}  // namespace zg::engine

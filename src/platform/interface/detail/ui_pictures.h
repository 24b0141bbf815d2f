// The interface's pictures: each image and each text line is made once, at its exact size in
// pixels and in its final colour, and then copied to the screen unscaled and untinted. SDL's
// software renderer blends a plain copy several times faster than a scaled or colour-modulated
// one, and a window's renderer keeps the pictures as textures; a picture is made again only
// when something it shows changes (size, colour, fill, sprite, text). Engine layer only (SDL).
//
// Shapes, with one pixel of smooth edge: the rectangle (optionally with round corners), the
// "Circle" ellipse and the "Ring" outline, or a sprite from the sprite library, sampled
// smoothly. Fills cut the shape by fillAmount: straight fills with a smooth cut, radial fills
// with a sharp one. Pictures belong to the renderer they were made with, which frees them when
// it goes.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/interface/detail/ui_layer.h"
#include "platform/interface/rect_transform.h"
#include "platform/rendering/sprite.h"

namespace zg::engine {

class Component;
class Image;
class Text;

class InterfacePictures {
 public:
  InterfacePictures() = default;
  InterfacePictures(const InterfacePictures&) = delete;
  InterfacePictures& operator=(const InterfacePictures&) = delete;

  // Draws with this renderer from now on; pictures made for another renderer are forgotten.
  void Use(SDL_Renderer* renderer);
  SDL_Renderer* renderer() const { return renderer_; }

  // An image filling `box` (screen pixels) in `colour` (tint and group alpha included).
  void DrawImage(const Image& image, const Rect& box, Color colour, float pixelsPerUnit);
  // A text laid out in `box` (screen pixels) in `colour`, at pixelsPerUnit pixels per unit.
  void DrawText(const Text& text, const Rect& box, Color colour, float pixelsPerUnit);
  // The component is gone: its pictures are freed.
  void Forget(const Component* component);

  // Draws into `layer` (null: straight onto the picture) from now on, each piece shown only
  // inside `clip` (screen pixels).
  void set_layer(InterfaceLayer* layer) { layer_ = layer; }
  void set_clip(const SDL_Rect& clip) { clip_ = clip; }

  // Pictures made since the renderer was chosen (tests and benchmarks).
  long picturesMade() const { return made_; }

 private:
  // A picture keeps its pixels (RGBA bytes, straight alpha) for the layer, and its texture
  // once it has been drawn straight onto the picture.
  struct ImagePicture {
    std::vector<std::uint32_t> key;
    std::vector<std::uint32_t> pixels;
    std::uint64_t stamp = 0;  // 0: not made yet
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool opaque = false;
  };
  struct TextLine {
    std::vector<std::uint32_t> pixels;
    std::uint64_t stamp = 0;
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };
  struct TextPicture {
    std::string text;
    std::vector<std::uint32_t> key;
    int lineSkip = 0;
    int fontHeight = 0;
    std::vector<TextLine> lines;
  };

  const SpriteImage* SpriteOf(const Image& image);
  SDL_Texture* Upload(const std::vector<std::uint32_t>& rgba, int w, int h, bool opaque);
  static void Free(SDL_Texture*& texture);

  SDL_Renderer* renderer_ = nullptr;
  std::map<const Component*, ImagePicture> images_;
  std::map<const Component*, TextPicture> texts_;
  std::map<std::string, SpritePtr, std::less<>> sprites_;
  std::set<std::int64_t> reported_;  // images whose sprite name was reported
  InterfaceLayer* layer_ = nullptr;
  SDL_Rect clip_{0, 0, 0, 0};
  std::uint64_t stamps_ = 0;  // pictures made, ever: each one's stamp
  long made_ = 0;
};

}  // namespace zg::engine

// ImageEnhancement: a picture effect on a camera's object. While it is enabled (and its object
// active), the world picture the camera drew gets a gentle contrast lift around mid grey, a
// saturation lift and a darkening towards the corners (a vignette), before the interface draws
// over it. Disabled, the world renderer skips it entirely: no read-back, no texture, no work.
//
// The processing itself (Process) works on any RGBA picture in memory, so it can be tested and
// measured without a display. ImageEnhancementPass is the engine layer's glue that reads the
// drawn picture back from SDL, processes it and puts it back.
//
// Fields (scene): contrast (1 = unchanged), saturation (1 = unchanged, 0 = grey), vignette (how
// much the corners darken, 0 = none, 1 = black). A value out of range is logged once as an error
// naming the object and the field, and its default is used instead.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace zg::engine {

struct PixelImage;

class ImageEnhancement final : public Component {
 public:
  static constexpr float kDefaultContrast = 1.1f;
  static constexpr float kDefaultSaturation = 1.15f;
  static constexpr float kDefaultVignette = 0.3f;

  float contrast = kDefaultContrast;      // 0..4
  float saturation = kDefaultSaturation;  // 0..4
  float vignette = kDefaultVignette;      // 0..1

  // Enhances an RGBA picture in place (8 bits a channel, R G B A byte order, rows `pitch` bytes
  // apart, top row first). Alpha is left as it is.
  void Process(std::uint8_t* rgba, int width, int height, int pitch);
  void Process(PixelImage& image);

  template <class F>
  static void Reflect(F& f) {
    f.Field("contrast", &ImageEnhancement::contrast);
    f.Field("saturation", &ImageEnhancement::saturation);
    f.Field("vignette", &ImageEnhancement::vignette);
  }

 private:
  void Validate();
  void ReportOnce(const char* field, const std::string& problem);
  void PrepareTables(int width, int height);

  std::vector<std::string> reported_;
  // Tables kept while the settings and the picture size stay the same.
  std::uint8_t contrastTable_[256] = {};
  std::vector<std::uint8_t> vignetteTable_;  // per pixel: multiplier - 1, 0..255 of 256
  int saturationFixed_ = 256;                // saturation in 1/256
  int tableWidth_ = 0;
  int tableHeight_ = 0;
  float tableContrast_ = -1.0f;
  float tableSaturation_ = -1.0f;
  float tableVignette_ = -1.0f;
};

// Engine layer only: applies an effect to the picture an SDL renderer holds now. The picture is
// read back, processed, and copied back over the whole target through a streaming texture kept
// between frames. The texture belongs to the renderer it was made with; Forget() drops it
// without touching it (the renderer may be gone already), as the world renderer does with its
// other textures when the renderer changes.
class ImageEnhancementPass {
 public:
  // False (with a warning, once) when the picture could not be read or written back.
  bool Run(SDL_Renderer* renderer, int width, int height, ImageEnhancement& effect);
  void Forget();

 private:
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  bool warned_ = false;
};

}  // namespace zg::engine

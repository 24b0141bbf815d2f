#include "platform/rendering/image_enhancement.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/rendering/render_image.h"

namespace zg::engine {

ZG_REGISTER_COMPONENT(ImageEnhancement);

namespace {

constexpr float kLargestGain = 4.0f;
// Distance from the centre (0 there, 1 at a corner) where the vignette begins.
constexpr float kVignetteStart = 0.45f;

float SmoothStep(float from, float to, float x) {
  const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

int ToByte(int v) {
  return std::clamp(v, 0, 255);
}

}  // namespace

void ImageEnhancement::ReportOnce(const char* field, const std::string& problem) {
  if (std::find(reported_.begin(), reported_.end(), field) != reported_.end()) return;
  reported_.emplace_back(field);
  Log::Errorf("ImageEnhancement on '{}': field '{}': {}", gameObject().name(), field, problem);
}

void ImageEnhancement::Validate() {
  auto fix = [this](const char* field, float& value, float highest, float fallback) {
    if (std::isfinite(value) && value >= 0.0f && value <= highest) return;
    ReportOnce(field,
               fmt::format("is {}, but it must be 0 to {}; using {}", value, highest, fallback));
    value = fallback;
  };
  fix("contrast", contrast, kLargestGain, kDefaultContrast);
  fix("saturation", saturation, kLargestGain, kDefaultSaturation);
  fix("vignette", vignette, 1.0f, kDefaultVignette);
}

void ImageEnhancement::PrepareTables(int width, int height) {
  if (contrast != tableContrast_) {
    for (int c = 0; c < 256; ++c) {
      const float v = 127.5f + (static_cast<float>(c) - 127.5f) * contrast;
      contrastTable_[c] = static_cast<std::uint8_t>(ToByte(static_cast<int>(std::lround(v))));
    }
    tableContrast_ = contrast;
  }
  if (saturation != tableSaturation_) {
    saturationFixed_ = static_cast<int>(std::lround(saturation * 256.0f));
    tableSaturation_ = saturation;
  }
  if (vignette != tableVignette_ || width != tableWidth_ || height != tableHeight_) {
    vignetteTable_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const float halfW = static_cast<float>(width) * 0.5f;
    const float halfH = static_cast<float>(height) * 0.5f;
    std::uint8_t* out = vignetteTable_.data();
    for (int y = 0; y < height; ++y) {
      const float v = (static_cast<float>(y) + 0.5f - halfH) / halfH;
      for (int x = 0; x < width; ++x) {
        const float u = (static_cast<float>(x) + 0.5f - halfW) / halfW;
        const float d = std::sqrt((u * u + v * v) * 0.5f);
        const float factor = 1.0f - vignette * SmoothStep(kVignetteStart, 1.0f, d);
        *out++ =
            static_cast<std::uint8_t>(ToByte(static_cast<int>(std::lround(factor * 256.0f)) - 1));
      }
    }
    tableVignette_ = vignette;
    tableWidth_ = width;
    tableHeight_ = height;
  }
}

void ImageEnhancement::Process(std::uint8_t* rgba, int width, int height, int pitch) {
  if (rgba == nullptr || width <= 0 || height <= 0 || pitch < width * 4) return;
  Validate();
  PrepareTables(width, height);
  const std::uint8_t* lut = contrastTable_;
  const int s = saturationFixed_;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = rgba + static_cast<std::ptrdiff_t>(y) * pitch;
    const std::uint8_t* vig = vignetteTable_.data() + static_cast<std::ptrdiff_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
      // Contrast: away from (or towards) mid grey, by table.
      int r = lut[p[0]];
      int g = lut[p[1]];
      int b = lut[p[2]];
      // Saturation: away from (or towards) the pixel's luma.
      const int luma = (54 * r + 183 * g + 19 * b) >> 8;
      r = ToByte(luma + ((s * (r - luma)) >> 8));
      g = ToByte(luma + ((s * (g - luma)) >> 8));
      b = ToByte(luma + ((s * (b - luma)) >> 8));
      const int m = vig[x] + 1;
      p[0] = static_cast<std::uint8_t>((r * m) >> 8);
      p[1] = static_cast<std::uint8_t>((g * m) >> 8);
      p[2] = static_cast<std::uint8_t>((b * m) >> 8);
    }
  }
}

void ImageEnhancement::Process(PixelImage& image) {
  if (image.empty()) return;
  Process(image.rgba.data(), image.width, image.height, image.width * 4);
}

// ------------------------------------------------------------------------------------------

void ImageEnhancementPass::Forget() {
  renderer_ = nullptr;
  texture_ = nullptr;
  width_ = 0;
  height_ = 0;
}

bool ImageEnhancementPass::Run(SDL_Renderer* renderer, int width, int height,
                               ImageEnhancement& effect) {
  if (renderer == nullptr || width <= 0 || height <= 0) return false;
  if (renderer != renderer_) {
    Forget();  // the old texture went with the old renderer
    renderer_ = renderer;
  }
  const int pitch = width * 4;
  pixels_.resize(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height));
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels_.data(), pitch) != 0) {
    if (!warned_)
      Log::Warningf("Image enhancement: could not read the picture: {}", SDL_GetError());
    warned_ = true;
    return false;
  }
  effect.Process(pixels_.data(), width, height, pitch);
  if (texture_ == nullptr || width_ != width || height_ != height) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                 width, height);
    width_ = width;
    height_ = height;
    if (texture_ == nullptr) {
      if (!warned_) {
        Log::Warningf("Image enhancement: could not make a texture of {}×{}: {}", width, height,
                      SDL_GetError());
      }
      warned_ = true;
      return false;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  }
  if (SDL_UpdateTexture(texture_, nullptr, pixels_.data(), pitch) != 0 ||
      SDL_RenderCopy(renderer, texture_, nullptr, nullptr) != 0) {
    if (!warned_)
      Log::Warningf("Image enhancement: could not put the picture back: {}", SDL_GetError());
    warned_ = true;
    return false;
  }
  return true;
}

}  // namespace zg::engine

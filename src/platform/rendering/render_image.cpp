/*
 * Does the byte-level work on RGBA pictures: reading and writing single pixels, comparing two
 * pictures, and moving them between memory, PNG files and the display through SDL. These paths
 * share one layout, R, G, B, A bytes in rows without padding, which SDL's RGBA32 format names on
 * either byte order. SDL surfaces are created and freed within a single function, on its failure
 * paths too.
 */
#include "platform/rendering/render_image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/base/log.h"
#include "platform/rendering/detail/display_sdl.h"

namespace zg::engine {

namespace {

std::uint8_t Channel(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// Negative sizes become 0. The buffer is sized from the clamped members, not the arguments, which
// works because width and height are declared before rgba.
PixelImage::PixelImage(int w, int h)
    : width(std::max(0, w)),
      height(std::max(0, h)),
      rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {}

Color PixelImage::At(int x, int y) const {
  // Pixel() does no range check, so it has to happen here.
  if (x < 0 || y < 0 || x >= width || y >= height) return Color{0, 0, 0, 0};
  const std::uint8_t* p = Pixel(x, y);
  return Color{static_cast<float>(p[0]) / 255.0f, static_cast<float>(p[1]) / 255.0f,
               static_cast<float>(p[2]) / 255.0f, static_cast<float>(p[3]) / 255.0f};
}

void PixelImage::Set(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  auto* p = const_cast<std::uint8_t*>(Pixel(x, y));
  p[0] = Channel(color.r);
  p[1] = Channel(color.g);
  p[2] = Channel(color.b);
  p[3] = Channel(color.a);
}

ImageDifference CompareImages(const PixelImage& a, const PixelImage& b, int tolerance) {
  ImageDifference d;
  // The buffer sizes are compared as well because rgba is public and the loop indexes both by one
  // length.
  d.sameSize = a.width == b.width && a.height == b.height && a.rgba.size() == b.rgba.size();
  // The other figures stay 0 here, so a caller must look at sameSize before reading them as a
  // match.
  if (!d.sameSize) return d;
  for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
    int worst = 0;
    for (std::size_t c = 0; c < 4; ++c) {
      worst = std::max(worst, std::abs(static_cast<int>(a.rgba[i + c]) - b.rgba[i + c]));
    }
    d.largestChannelDifference = std::max(d.largestChannelDifference, worst);
    // A pixel counts once, by its worst channel: differences of 1, 3, 0 and 5 with tolerance 2 add
    // one. A difference equal to the tolerance passes.
    if (worst > tolerance) ++d.pixelsOverTolerance;
  }
  return d;
}

std::optional<PixelImage> LoadPng(const std::filesystem::path& file) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (loaded == nullptr) {
    Log::Errorf("Could not read the picture '{}': {}", file.string(), SDL_GetError());
    return std::nullopt;
  }
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  // The conversion made a new surface, so the loaded one can go whether or not it succeeded.
  SDL_FreeSurface(loaded);
  if (surface == nullptr) {
    Log::Errorf("Could not convert the picture '{}': {}", file.string(), SDL_GetError());
    return std::nullopt;
  }
  PixelImage image(surface->w, surface->h);
  SDL_LockSurface(surface);
  const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y) {
    // Copied row by row because a surface's pitch may be wider than its pixels.
    std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4,
                pixels + static_cast<std::size_t>(y) * surface->pitch,
                static_cast<std::size_t>(image.width) * 4);
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return image;
}

bool SavePng(const PixelImage& image, const std::filesystem::path& file) {
  if (image.empty()) {
    Log::Errorf("Could not write the picture '{}': it is empty", file.string());
    return false;
  }
  // The surface borrows the image's pixels without copying them, so freeing it leaves the image
  // intact.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr || IMG_SavePNG(surface, file.string().c_str()) != 0) {
    Log::Errorf("Could not write the picture '{}': {}", file.string(), SDL_GetError());
    if (surface != nullptr) SDL_FreeSurface(surface);
    return false;
  }
  SDL_FreeSurface(surface);
  return true;
}

PixelImage ReadPixels(const Display& display) {
  SDL_Renderer* renderer = DisplayRenderer(display);
  int w = 0;
  int h = 0;
  // Gives an empty picture without a log line; a failed read below logs a warning.
  if (renderer == nullptr || SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return {};
  PixelImage image(w, h);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4) !=
      0) {
    Log::Warningf("Could not read the picture back: {}", SDL_GetError());
    return {};
  }
  return image;
}

}  // namespace zg::engine

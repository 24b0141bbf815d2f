// PixelImage: an RGBA picture in memory (8 bits a channel, straight alpha, top row first), with
// PNG reading and writing and a copy of what the display shows. Sprites are drawn into these by
// our own code; tests compare screenshots with them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace zg::engine {

class Display;

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, row by row from the top

  PixelImage() = default;
  PixelImage(int w, int h);  // transparent black

  bool empty() const { return width <= 0 || height <= 0; }
  // Pixel (x, y), x to the right and y down from the top-left corner; clear outside the image.
  Color At(int x, int y) const;
  void Set(int x, int y, Color color);
  const std::uint8_t* Pixel(int x, int y) const {
    return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)) *
                             4;
  }
};

// How far two pictures of the same size are apart.
struct ImageDifference {
  bool sameSize = false;
  int largestChannelDifference = 0;  // 0..255 over every pixel and channel
  long pixelsOverTolerance = 0;      // pixels with a channel further apart than the tolerance
};
ImageDifference CompareImages(const PixelImage& a, const PixelImage& b, int tolerance);

// Reads a PNG; nullopt with an error logged (naming the file) when it cannot be read.
std::optional<PixelImage> LoadPng(const std::filesystem::path& file);
// Writes a PNG; false with an error logged when it cannot be written.
bool SavePng(const PixelImage& image, const std::filesystem::path& file);
// What the display shows now (the last frame drawn). Empty when it cannot be read.
PixelImage ReadPixels(const Display& display);

}  // namespace zg::engine

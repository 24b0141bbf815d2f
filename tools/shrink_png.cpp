// Shrinks a PNG so that its longer side is at most MAX pixels, averaging the pixels each new one
// covers (a screenshot for the docs stays sharp and small). A picture already small enough is
// copied as it is.
//
//   shrink_png IN.png OUT.png MAX
//
// Exit code 0 when OUT was written, 1 when IN cannot be read or OUT written, 2 for bad arguments.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>

#include "platform/rendering/render_image.h"

using namespace zg::engine;

namespace {

// The average of the source pixels under the output pixel (ox, oy), each weighted by how much
// of it the output pixel covers.
void Average(const PixelImage& in, float sx, float sy, int ox, int oy, std::uint8_t* out) {
  const float x0 = static_cast<float>(ox) * sx;
  const float y0 = static_cast<float>(oy) * sy;
  const float x1 = x0 + sx;
  const float y1 = y0 + sy;
  double sum[4] = {0, 0, 0, 0};
  double total = 0;
  for (int y = static_cast<int>(y0); y < std::min(in.height, static_cast<int>(std::ceil(y1)));
       ++y) {
    const float wy = std::min(y1, static_cast<float>(y + 1)) - std::max(y0, static_cast<float>(y));
    for (int x = static_cast<int>(x0); x < std::min(in.width, static_cast<int>(std::ceil(x1)));
         ++x) {
      const float w =
          wy * (std::min(x1, static_cast<float>(x + 1)) - std::max(x0, static_cast<float>(x)));
      if (w <= 0.0f) continue;
      const std::uint8_t* p = in.Pixel(x, y);
      for (int c = 0; c < 4; ++c) sum[c] += static_cast<double>(w) * static_cast<double>(p[c]);
      total += w;
    }
  }
  for (int c = 0; c < 4; ++c) {
    out[c] = static_cast<std::uint8_t>(
        std::clamp(std::lround(total > 0 ? sum[c] / total : 0.0), 0L, 255L));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: shrink_png IN.png OUT.png MAX\n");
    return 2;
  }
  int longest = 0;
  try {
    longest = std::stoi(argv[3]);
  } catch (const std::exception&) {
    longest = 0;
  }
  if (longest < 1) {
    std::fprintf(stderr, "shrink_png: MAX must be a whole number above 0, not '%s'\n", argv[3]);
    return 2;
  }
  auto in = LoadPng(argv[1]);
  if (!in) return 1;
  const float scale = std::max(
      1.0f, static_cast<float>(std::max(in->width, in->height)) / static_cast<float>(longest));
  PixelImage out(
      std::max(1, static_cast<int>(std::lround(static_cast<float>(in->width) / scale))),
      std::max(1, static_cast<int>(std::lround(static_cast<float>(in->height) / scale))));
  const float sx = static_cast<float>(in->width) / static_cast<float>(out.width);
  const float sy = static_cast<float>(in->height) / static_cast<float>(out.height);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      Average(*in, sx, sy, x, y,
              out.rgba.data() + (static_cast<std::size_t>(y) * out.width + x) * 4);
    }
  }
  return SavePng(out, argv[2]) ? 0 : 1;
}

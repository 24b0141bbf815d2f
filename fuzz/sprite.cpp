// Sprite definitions (assets/sprites/NAME.json) loaded by name, as a sprite renderer's sprite
// field loads them, and drawn into their picture. A definition always gives a sprite (the
// magenta placeholder, with its problems logged, when it is damaged) whose picture holds the
// pixels its size says, with a positive scale.
#include <cmath>
#include <cstdlib>

#include "fuzz_support.h"
#include "platform/rendering/sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zg::engine;
  zg::fuzz::ScratchAssets::Write("sprites", zg::fuzz::Text(data, size));
  Sprites::ClearCache();
  const SpritePtr sprite = Sprites::Get(zg::fuzz::ScratchAssets::kName);
  if (!sprite) std::abort();
  const PixelImage& pixels = sprite->pixels;
  if (pixels.width < 0 || pixels.height < 0 ||
      pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * pixels.height * 4) {
    std::abort();
  }
  if (!(sprite->pixelsPerUnit > 0.0f) || !std::isfinite(sprite->pixelsPerUnit)) std::abort();
  Sprites::ClearCache();
  return 0;
}

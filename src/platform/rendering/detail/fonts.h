// Fonts: the one cache of opened fonts, shared by world text (TextMesh) and the interface's
// labels. Engine layer only (it hands out SDL_ttf fonts); main thread only.
//
// The game's face is DejaVu Sans (regular and bold) from the system's fonts-dejavu-core
// package, /usr/share/fonts/truetype/dejavu/. A font that cannot be opened is logged once as an
// error and Get returns null; callers then draw no text rather than stop.
#pragma once

#include <SDL_ttf.h>

#include <filesystem>

namespace zg::engine {

class Fonts {
 public:
  // The font at a size in points (clamped to 1..kMaxSize), opened on first use and kept.
  static TTF_Font* Get(int size, bool bold = false);
  static std::filesystem::path File(bool bold);
  // Line height in pixels of the regular face at `size`, 0 without a font.
  static int LineHeight(int size, bool bold = false);
  // Closes every font (they open again on the next Get).
  static void Clear();

  static constexpr int kMaxSize = 512;
};

}  // namespace zg::engine

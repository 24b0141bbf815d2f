#include "platform/rendering/detail/fonts.h"

#include <algorithm>

#include "platform/base/log.h"

namespace zg::engine {

namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";

class FontCache {
 public:
  ~FontCache() { Clear(); }

  // One face a weight, set to the size asked for: a face per size held its own tables and
  // shaping data (DejaVu's are large) and fitted texts try many sizes.
  TTF_Font* Get(int size, bool bold) {
    const int weight = bold ? 1 : 0;
    TTF_Font*& font = faces_[weight];
    if (font != nullptr) {
      if (sizes_[weight] != size) {
        if (TTF_SetFontSize(font, size) != 0) {
          Log::Warningf("Could not set the font to {} pixels: {}", size, TTF_GetError());
          return nullptr;
        }
        sizes_[weight] = size;
      }
      return font;
    }
    if (!Start()) return nullptr;
    const std::string file = Fonts::File(bold).string();
    font = TTF_OpenFont(file.c_str(), size);
    if (font == nullptr) {
      if (!reported_[weight]) {
        Log::Errorf("Could not open the font '{}': {}; text is not drawn", file, TTF_GetError());
        reported_[weight] = true;
      }
      return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    sizes_[weight] = size;
    return font;
  }

  void Clear() {
    for (TTF_Font*& font : faces_) {
      if (font != nullptr) TTF_CloseFont(font);
      font = nullptr;
    }
    if (started_) {
      TTF_Quit();
      started_ = false;
    }
  }

 private:
  bool Start() {
    if (started_) return true;
    if (TTF_Init() != 0) {
      if (!reported_[2]) {
        Log::Errorf("Could not start the font library: {}; text is not drawn", TTF_GetError());
        reported_[2] = true;
      }
      return false;
    }
    started_ = true;
    return true;
  }

  TTF_Font* faces_[2] = {nullptr, nullptr};  // regular, bold
  int sizes_[2] = {0, 0};
  bool started_ = false;
  bool reported_[3] = {false, false, false};
};

FontCache& Cache() {
  static FontCache cache;
  return cache;
}

}  // namespace

TTF_Font* Fonts::Get(int size, bool bold) {
  return Cache().Get(std::clamp(size, 1, kMaxSize), bold);
}

std::filesystem::path Fonts::File(bool bold) {
  return std::filesystem::path(kFontFolder) / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

int Fonts::LineHeight(int size, bool bold) {
  TTF_Font* font = Get(size, bold);
  return font == nullptr ? 0 : TTF_FontHeight(font);
}

void Fonts::Clear() {
  Cache().Clear();
}

}  // namespace zg::engine

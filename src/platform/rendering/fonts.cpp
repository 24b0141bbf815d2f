#include "platform/rendering/detail/fonts.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/base/log.h"

namespace zg::engine {

namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";

class FontCache {
 public:
  ~FontCache() { Clear(); }

  TTF_Font* Get(int size, bool bold) {
    const auto key = std::make_pair(size, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (!Start()) return nullptr;
    const std::string file = Fonts::File(bold).string();
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    if (font == nullptr) {
      if (!reported_[bold ? 1 : 0]) {
        Log::Errorf("Could not open the font '{}': {}; text is not drawn", file, TTF_GetError());
        reported_[bold ? 1 : 0] = true;
      }
      return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_.emplace(key, font);
    return font;
  }

  void Clear() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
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

  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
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

/*
 * Keeps the interface composed in textures, one per tile of the window, so that a frame in which
 * little changed is mostly a matter of copying them. Use sets up the grid; pieces are then queued
 * back to front, and Draw compares them with the last frame's, marks the tiles under each
 * difference, has Compose blend those again on the CPU and copies the tiles that hold something.
 * Pixel memory is borrowed: what a queued piece points at must stay in place until Draw returns.
 * Draw empties the queue, so each frame queues all its pieces anew.
 */
#include "platform/interface/detail/ui_layer.h"

#include <algorithm>

namespace zg::engine {

namespace {

// Rectangles that lie apart give a width or height of 0, never a negative one: spans 0..10 and
// 20..25 give x0 = 20 and x1 = 10, so w = 0. Callers test for that.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::max(a.x, b.x);
  const int y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w);
  const int y1 = std::min(a.y + a.h, b.y + b.h);
  return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool Same(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// `src` (straight alpha, RGBA bytes) over `dst`, both straight alpha: the colour that drawing
// dst and then src over any background gives, as one picture.
std::uint32_t Over(std::uint32_t src, std::uint32_t dst) {
  const std::uint32_t sa = src >> 24;
  if (sa == 255) return src;
  if (sa == 0) return dst;
  const std::uint32_t da = dst >> 24;
  if (da == 0) return src;
  // Example: half-clear white (sa = 128) over opaque black gives keep = 255 * 127 = 32385 and
  // total = 65025, so alpha 255 and each channel 128. total is not 0 here, as sa is at least 1.
  const std::uint32_t keep = da * (255 - sa);   // dst's weight, ×255
  const std::uint32_t total = sa * 255 + keep;  // the result's alpha, ×255
  std::uint32_t out = ((total + 127) / 255) << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t s = (src >> shift) & 0xffu;
    const std::uint32_t d = (dst >> shift) & 0xffu;
    const std::uint32_t c = (s * sa * 255 + d * keep + total / 2) / total;
    out |= std::min<std::uint32_t>(c, 255) << shift;
  }
  return out;
}

}  // namespace

// Equal pieces draw the same. The stamp stands for the pixels; of the pointers only null against
// non-null is compared and the memory isn't read, since a piece of the last frame may point at
// pixels freed by now.
bool InterfaceLayer::Piece::operator==(const Piece& o) const {
  return stamp == o.stamp && fill == o.fill && (pixels == nullptr) == (o.pixels == nullptr) &&
         Same(at, o.at) && Same(clip, o.clip);
}

InterfaceLayer::~InterfaceLayer() {
  // The textures belong to the renderer, which frees them when it goes; freed here only while
  // it is known to be alive (see Use).
}

// Drops the records without destroying textures, so Release and Use destroy those of a living
// renderer first. With last_ empty, the next Draw marks whatever is queued as changed.
void InterfaceLayer::Forget() {
  tiles_.clear();
  last_.clear();
}

void InterfaceLayer::Release(SDL_Renderer* renderer) {
  if (renderer == renderer_) {  // textures of another renderer went with it
    for (Tile& t : tiles_) {
      if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
    }
  }
  Forget();
  std::vector<std::uint32_t>().swap(scratch_);
  std::vector<std::uint32_t>().swap(converted_);
}

void InterfaceLayer::Use(SDL_Renderer* renderer, int width, int height, Uint32 format) {
  // An empty grid is always built again: it is what Release leaves behind, with renderer_ and the
  // sizes still set.
  if (renderer == renderer_ && width == width_ && height == height_ && format == format_ &&
      !tiles_.empty()) {
    return;
  }
  if (renderer == renderer_) {
    for (Tile& t : tiles_) {
      if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
    }
  }
  Forget();
  renderer_ = renderer;
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  format_ = format;
  // Rounded up: a width of kTile + 1 gives two columns, the last one a single pixel wide.
  columns_ = (width_ + kTile - 1) / kTile;
  const int rows = (height_ + kTile - 1) / kTile;
  tiles_.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns_; ++c) {
      Tile& t = tiles_[static_cast<std::size_t>(r) * columns_ + c];
      t.rect = SDL_Rect{c * kTile, r * kTile, std::min(kTile, width_ - c * kTile),
                        std::min(kTile, height_ - r * kTile)};
    }
  }
}

SDL_Rect InterfaceLayer::Shown(const Piece& piece) {
  return Intersect(piece.at, piece.clip);
}

void InterfaceLayer::MarkDirty(const Piece& piece) {
  // Cutting to the window keeps the tile indexes below inside the grid. The last pixel, not the
  // edge after it, picks the last tile, so a piece that ends on a tile border leaves the next tile
  // alone.
  const SDL_Rect r = Intersect(Shown(piece), SDL_Rect{0, 0, width_, height_});
  if (r.w <= 0 || r.h <= 0) return;
  for (int y = r.y / kTile; y <= (r.y + r.h - 1) / kTile; ++y) {
    for (int x = r.x / kTile; x <= (r.x + r.w - 1) / kTile; ++x) {
      tiles_[static_cast<std::size_t>(y) * columns_ + x].dirty = true;
    }
  }
}

// Blends the pieces over the tile in queue order, finds the box of pixels that are not clear, and
// uploads just that box. tile.used is relative to the tile, not the window.
void InterfaceLayer::Compose(Tile& tile) {
  const SDL_Rect& area = tile.rect;
  std::vector<std::uint32_t>& rgba = scratch_;
  rgba.assign(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h), 0);
  bool any = false;
  for (const Piece& piece : pieces_) {
    const SDL_Rect r = Intersect(Shown(piece), area);
    if (r.w <= 0 || r.h <= 0) continue;
    any = true;
    for (int y = r.y; y < r.y + r.h; ++y) {
      std::uint32_t* out = &rgba[static_cast<std::size_t>(y - area.y) * area.w + (r.x - area.x)];
      if (piece.pixels == nullptr) {
        for (int x = 0; x < r.w; ++x) out[x] = Over(piece.fill, out[x]);
        continue;
      }
      const std::uint32_t* in =
          piece.pixels + static_cast<std::size_t>(y - piece.at.y) * piece.at.w + (r.x - piece.at.x);
      for (int x = 0; x < r.w; ++x) out[x] = Over(in[x], out[x]);
    }
  }
  composed_ += static_cast<long>(area.w) * area.h;
  tile.dirty = false;
  // What the tile holds, and whether all of it is opaque.
  int x0 = area.w;
  int y0 = area.h;
  int x1 = -1;
  int y1 = -1;
  bool opaque = true;
  if (any) {
    for (int y = 0; y < area.h; ++y) {
      const std::uint32_t* row = &rgba[static_cast<std::size_t>(y) * area.w];
      for (int x = 0; x < area.w; ++x) {
        if ((row[x] >> 24) == 0) continue;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = y;
      }
    }
    // Only the used box counts, so a solid panel over half a tile still gets an opaque texture
    // that is copied without blending.
    for (int y = y0; y <= y1 && opaque; ++y) {
      const std::uint32_t* row = &rgba[static_cast<std::size_t>(y) * area.w];
      for (int x = x0; x <= x1; ++x) {
        if ((row[x] >> 24) != 255) {
          opaque = false;
          break;
        }
      }
    }
  }
  if (x1 < 0) {
    // Nothing on it: no texture.
    if (tile.texture != nullptr) SDL_DestroyTexture(tile.texture);
    tile.texture = nullptr;
    tile.used = SDL_Rect{0, 0, 0, 0};
    return;
  }
  const SDL_Rect used{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  // The texture holds only the part in use: round the HUD's panels and buttons most tiles are
  // partly empty.
  if (tile.texture != nullptr && (used.w != tile.used.w || used.h != tile.used.h)) {
    SDL_DestroyTexture(tile.texture);
    tile.texture = nullptr;
  }
  tile.used = used;
  tile.opaque = opaque;
  if (tile.texture == nullptr) {
    tile.texture = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, used.w, used.h);
    if (tile.texture == nullptr) return;
  }
  const std::uint32_t* first = &rgba[static_cast<std::size_t>(used.y) * area.w + used.x];
  if (format_ == SDL_PIXELFORMAT_RGBA32) {
    SDL_UpdateTexture(tile.texture, nullptr, first, area.w * 4);
  } else {
    // format_ has to be a format of four bytes a pixel, as the buffer and the pitch assume.
    converted_.resize(static_cast<std::size_t>(used.w) * static_cast<std::size_t>(used.h));
    SDL_ConvertPixels(used.w, used.h, SDL_PIXELFORMAT_RGBA32, first, area.w * 4, format_,
                      converted_.data(), used.w * 4);
    SDL_UpdateTexture(tile.texture, nullptr, converted_.data(), used.w * 4);
  }
  SDL_SetTextureBlendMode(tile.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void InterfaceLayer::Draw() {
  composed_ = 0;
  if (renderer_ == nullptr || tiles_.empty()) return;
  // What changed since the last frame. With as many pieces as then, the ones that differ, then
  // and now; otherwise (something appeared or went) everything between the same first pieces
  // and the same last ones. A tile none of those touch has the same pieces, in the same order.
  if (pieces_.size() == last_.size()) {
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
      if (pieces_[i] == last_[i]) continue;
      MarkDirty(last_[i]);
      MarkDirty(pieces_[i]);
    }
  } else {
    std::size_t head = 0;
    while (head < pieces_.size() && head < last_.size() && pieces_[head] == last_[head]) ++head;
    std::size_t tail = 0;
    // tail stops short of head, so that no piece is matched twice. From A B C to A X B C, head is
    // 1 and tail 2, which leaves only X to mark.
    while (tail < pieces_.size() - head && tail < last_.size() - head &&
           pieces_[pieces_.size() - 1 - tail] == last_[last_.size() - 1 - tail]) {
      ++tail;
    }
    for (std::size_t i = head; i < last_.size() - tail; ++i) MarkDirty(last_[i]);
    for (std::size_t i = head; i < pieces_.size() - tail; ++i) MarkDirty(pieces_[i]);
  }
  for (Tile& tile : tiles_) {
    if (tile.dirty) Compose(tile);
    if (tile.texture == nullptr || tile.used.w <= 0) continue;
    const SDL_Rect to{tile.rect.x + tile.used.x, tile.rect.y + tile.used.y, tile.used.w,
                      tile.used.h};
    SDL_RenderCopy(renderer_, tile.texture, nullptr, &to);
  }
  last_.swap(pieces_);
  pieces_.clear();
}

std::size_t InterfaceLayer::bytes() const {
  std::size_t total = scratch_.capacity() * sizeof(std::uint32_t);
  for (const Tile& t : tiles_) {
    if (t.texture != nullptr) total += static_cast<std::size_t>(t.used.w) * t.used.h * 4;
  }
  return total;
}

}  // namespace zg::engine

// OcclusionMask: which parts of the picture are already painted fully opaque by what lies in
// front, in blocks of kBlock × kBlock pixels, so that a picture wholly behind them need not be
// drawn at all, and one partly behind them only over the part that can still show.
//
// The world renderer walks its renderers front to back before drawing: each one's bounds are
// tested against the blocks covered so far, then the blocks wholly inside the part it paints
// opaque are added. A block is covered only when every one of its pixels is overwritten by an
// opaque pixel later in the drawing order, so leaving out what it hides never changes the
// picture. Engine layer only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zg::engine {

// A box of picture pixels: [x0, x1) × [y0, y1).
struct PixelBox {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

class OcclusionMask {
 public:
  static constexpr int kBlock = 8;  // pixels along a block's side

  void Reset(int width, int height) {
    width_ = width;
    height_ = height;
    columns_ = (width + kBlock - 1) / kBlock;
    rows_ = (height + kBlock - 1) / kBlock;
    words_ = (columns_ + 63) / 64;
    bits_.assign(static_cast<std::size_t>(words_) * static_cast<std::size_t>(rows_), 0);
    covered_ = 0;
  }

  // The part of `bounds` that may still show: the bounding box of its blocks not yet covered,
  // cut to the picture; empty when all of it is hidden (or off the picture).
  PixelBox Visible(const PixelBox& bounds) const {
    const PixelBox b = Clip(bounds);
    if (b.empty()) return PixelBox{};
    if (covered_ == 0) return b;
    const int bx0 = b.x0 / kBlock;
    const int bx1 = (b.x1 - 1) / kBlock;
    const int by0 = b.y0 / kBlock;
    const int by1 = (b.y1 - 1) / kBlock;
    int lox = columns_;
    int hix = -1;
    int loy = rows_;
    int hiy = -1;
    for (int by = by0; by <= by1; ++by) {
      const std::uint64_t* row = &bits_[static_cast<std::size_t>(by) * words_];
      for (int w = bx0 / 64; w <= bx1 / 64; ++w) {
        std::uint64_t open = ~row[w] & RangeBits(w, bx0, bx1);
        if (open == 0) continue;
        loy = std::min(loy, by);
        hiy = by;
        lox = std::min(lox, w * 64 + __builtin_ctzll(open));
        hix = std::max(hix, w * 64 + 63 - __builtin_clzll(open));
      }
    }
    if (hix < 0) return PixelBox{};
    return PixelBox{std::max(b.x0, lox * kBlock), std::max(b.y0, loy * kBlock),
                    std::min(b.x1, (hix + 1) * kBlock), std::min(b.y1, (hiy + 1) * kBlock)};
  }

  // Marks the blocks lying wholly inside `opaque`.
  void Cover(const PixelBox& opaque) {
    const PixelBox o = Clip(opaque);
    if (o.empty()) return;
    // Blocks at the picture's right and bottom edges may be cut short: they count as whole
    // when the box reaches the edge.
    const int bx0 = (o.x0 + kBlock - 1) / kBlock;
    const int bx1 = (o.x1 == width_ ? columns_ : o.x1 / kBlock) - 1;
    const int by0 = (o.y0 + kBlock - 1) / kBlock;
    const int by1 = (o.y1 == height_ ? rows_ : o.y1 / kBlock) - 1;
    if (bx1 < bx0 || by1 < by0) return;
    for (int by = by0; by <= by1; ++by) {
      std::uint64_t* row = &bits_[static_cast<std::size_t>(by) * words_];
      for (int w = bx0 / 64; w <= bx1 / 64; ++w) row[w] |= RangeBits(w, bx0, bx1);
    }
    ++covered_;
  }

 private:
  PixelBox Clip(const PixelBox& b) const {
    return PixelBox{std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, width_),
                    std::min(b.y1, height_)};
  }
  // The bits of word `w` for block columns lo..hi.
  static std::uint64_t RangeBits(int w, int lo, int hi) {
    const int first = std::max(lo - w * 64, 0);
    const int last = std::min(hi - w * 64, 63);
    if (last < first) return 0;
    const std::uint64_t upTo =
        last == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (last + 1)) - 1;
    return upTo & ~((std::uint64_t{1} << first) - 1);
  }

  int width_ = 0;
  int height_ = 0;
  int columns_ = 0;
  int rows_ = 0;
  int words_ = 0;
  long covered_ = 0;
  std::vector<std::uint64_t> bits_;
};

}  // namespace zg::engine

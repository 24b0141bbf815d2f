// InterfaceLayer: the interface's finished picture kept between frames, so that a HUD that does
// not change costs one copy of what it covers instead of a copy of every element on it.
//
// Each frame the interface hands the layer its pieces in drawing order (pictures with their own
// pixels, plain fills), each stamped with the picture it shows. The layer compares them with
// the last frame's: where a piece changed (its text, value, colour, place, clip, or it appeared
// or went), the tiles it covers then and now are composed again from every piece over them, on
// the CPU with straight-alpha "over", which gives the same colour on the world as drawing the
// pieces one after another. The other tiles are kept. Then each tile is copied over the picture,
// only the part holding anything, without blending where all of that is opaque.
//
// The tiles are in the picture's pixel format, so copies need no conversion. A change of the
// picture's size or of the renderer forgets everything. Engine layer only (SDL).
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zg::engine {

class InterfaceLayer {
 public:
  static constexpr int kTile = 32;  // pixels along a tile's side

  // A piece of the interface: `pixels` (RGBA bytes, straight alpha, `size.w` × `size.h`) with
  // its top-left corner at (`at.x`, `at.y`), or, when null, a plain fill of `at` in `fill`; only
  // what lies inside `clip` shows. `stamp` names the picture: a new picture, a new stamp.
  struct Piece {
    const std::uint32_t* pixels = nullptr;
    SDL_Rect at{0, 0, 0, 0};  // pictures: x, y and their width and height
    SDL_Rect clip{0, 0, 0, 0};
    std::uint32_t fill = 0;
    std::uint64_t stamp = 0;
    bool operator==(const Piece& o) const;
  };

  InterfaceLayer() = default;
  ~InterfaceLayer();
  InterfaceLayer(const InterfaceLayer&) = delete;
  InterfaceLayer& operator=(const InterfaceLayer&) = delete;

  // Draws with this renderer into a picture of this size and format from now on; the tiles are
  // made again when any of them changes.
  void Use(SDL_Renderer* renderer, int width, int height, Uint32 format);
  // Lets every tile go (a frame drawn without the layer, with this renderer); the next Use
  // makes them again.
  void Release(SDL_Renderer* renderer);
  // Starts the frame's pieces.
  void Begin() { pieces_.clear(); }
  void Add(const Piece& piece) { pieces_.push_back(piece); }
  // Composes what changed and copies the layer over the picture.
  void Draw();

  // Pixels composed again by the last Draw (0 when nothing changed).
  long pixelsComposed() const { return composed_; }
  // Memory the layer holds: its tiles' textures and the tile being composed.
  std::size_t bytes() const;

 private:
  struct Tile {
    SDL_Rect rect{0, 0, 0, 0};  // on the picture
    SDL_Texture* texture = nullptr;
    SDL_Rect used{0, 0, 0, 0};  // the part holding anything, in the tile: the texture is its size
    bool opaque = false;        // every pixel of `used` is opaque
    bool dirty = true;
  };

  void Forget();
  void MarkDirty(const Piece& piece);
  void Compose(Tile& tile);
  static SDL_Rect Shown(const Piece& piece);

  SDL_Renderer* renderer_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  Uint32 format_ = SDL_PIXELFORMAT_RGBA32;
  int columns_ = 0;
  std::vector<Tile> tiles_;
  std::vector<Piece> pieces_;
  std::vector<Piece> last_;
  std::vector<std::uint32_t> scratch_;  // a tile being composed, RGBA bytes
  std::vector<std::uint32_t> converted_;
  long composed_ = 0;
};

}  // namespace zg::engine

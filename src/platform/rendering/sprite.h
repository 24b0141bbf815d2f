// Sprites: pictures the game draws itself. A sprite is registered by code or described by a small
// JSON file, assets/sprites/NAME.json, of shapes (rectangles with round corners, circles,
// ellipses, polygons, lines) filled with colours or gradients and outlined; the picture is
// rasterised once, with smooth edges, the first time the sprite is asked for. docs/drawing.md
// describes the format.
//
// Bad input never stops the game: a missing file, or a definition with a bad field, gives the
// magenta placeholder (a 16×16 magenta and purple checkerboard, one world unit across) and one
// error line naming the file and the field ("assets/sprites/Bone.json: shapes[2]: field 'radius':
// expected a number").
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/math.h"
#include "platform/rendering/render_image.h"

namespace zg::engine {

struct SpriteImage {
  std::string name;
  PixelImage pixels;
  float pixelsPerUnit = 100.0f;  // picture pixels per world unit
  Vector2 pivot{0.5f, 0.5f};     // the object's position on the picture: (0, 0) bottom-left
  bool placeholder = false;      // the magenta stand-in for a missing or broken sprite
  // The definition it was built from (null for pictures made by code): it is drawn again from
  // this at the size it is shown.
  std::shared_ptr<const Json> definition;

  // Size in world units.
  Vector2 worldSize() const {
    return {static_cast<float>(pixels.width) / pixelsPerUnit,
            static_cast<float>(pixels.height) / pixelsPerUnit};
  }
};

using SpritePtr = std::shared_ptr<const SpriteImage>;

// A look: how the world's sprites are drawn in one part of the game (a country's levels). A
// variant draws another sprite file in place of a sprite ("Grass" -> "ChileGrass"); the palette
// swaps colours of the definitions ("#7bd04a" -> "#d9a05b"), in every sprite file drawn in the
// world while the look is set, variants included. Only the world's renderers follow the look;
// the interface draws its sprites as they are. An empty name is the plain look.
struct SpriteLook {
  std::string name;
  std::map<std::string, std::string, std::less<>> variants;
  std::map<std::string, std::string, std::less<>> palette;  // "#rrggbb" lower case -> colour
};

class Sprites {
 public:
  // A sprite by name: registered by code, else built from assets/sprites/NAME.json (once). Never
  // null: a missing or broken sprite is the placeholder, with one error logged.
  static SpritePtr Get(std::string_view name);
  // Whether Get(name) would find a registered sprite or a definition file (broken or not).
  static bool Exists(std::string_view name);
  // Registers (or replaces) a sprite made by code.
  static void Register(std::string name, SpriteImage image);
  static void Unregister(std::string_view name);
  // Forgets everything built from files (their next Get builds them again).
  static void ClearCache();
  static std::vector<std::string> FileNames();
  static std::filesystem::path File(std::string_view name);

  // Builds a picture from a definition. On problems fills errors ("shapes[1]: field 'fill': ...")
  // and returns the placeholder.
  static SpritePtr Build(const Json& definition, std::string name,
                         std::vector<std::string>& errors);
  static SpritePtr Placeholder();
  // The picture drawn at another size (width × height pixels, each at most 2048): made again
  // from its definition, so edges stay sharp, or resampled when it was made by code. Empty for
  // a size out of range.
  static PixelImage DrawAtSize(const SpriteImage& sprite, int width, int height);

  // The look the world's renderers draw with (set before a scene's objects are built; a
  // renderer keeps the picture it was first given).
  static void SetLook(SpriteLook look);
  static std::string LookName();
  // A sprite for the world: Get(name) through the current look's variant and palette.
  static SpritePtr GetLooked(std::string_view name);
  // A colour text through the current look's palette (unchanged when the palette has none).
  static std::string LookColour(std::string_view colour);
};

}  // namespace zg::engine

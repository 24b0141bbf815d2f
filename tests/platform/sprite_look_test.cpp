// A look of the world's sprites: variants drawn in place of sprites and palette colours swapped
// in their definitions, for the world's renderers only; the plain look is the ordinary sprite.
#include <gtest/gtest.h>

#include <utility>

#include "platform/base/log.h"
#include "platform/rendering/sprite.h"

namespace zg::engine {
namespace {

class SpriteLookTest : public ::testing::Test {
 protected:
  void TearDown() override { Sprites::SetLook({}); }

  static SpriteLook Look() {
    SpriteLook look;
    look.name = "Test look";
    look.variants["Grass"] = "ChileGrass";
    // Upper case in the table matches the lower case of the files.
    for (const char* c : {"#F4F8FC", "#ffffff", "#e4eef8"}) look.palette[c] = "#ff0000";
    look.palette["#5e3d22"] = "#123456";
    return look;
  }
};

TEST_F(SpriteLookTest, VariantsAndPaletteChangeTheWorldsSpritesOnly) {
  const SpritePtr plainCloud = Sprites::Get("Cloud");
  EXPECT_EQ(Sprites::GetLooked("Cloud"), plainCloud) << "the plain look is the ordinary sprite";

  Sprites::SetLook(Look());
  EXPECT_EQ(Sprites::LookName(), "Test look");
  // The variant is the other file's picture, under the asked-for name.
  const SpritePtr grass = Sprites::GetLooked("Grass");
  EXPECT_EQ(grass->name, "Grass");
  EXPECT_FALSE(grass->placeholder);
  EXPECT_EQ(grass->pixels.rgba, Sprites::Get("ChileGrass")->pixels.rgba);
  // Every colour of the cloud is swapped for red: no opaque pixel keeps any green or blue.
  const SpritePtr cloud = Sprites::GetLooked("Cloud");
  ASSERT_EQ(cloud->pixels.width, plainCloud->pixels.width);
  int opaque = 0;
  for (int y = 0; y < cloud->pixels.height; ++y) {
    for (int x = 0; x < cloud->pixels.width; ++x) {
      const Color c = cloud->pixels.At(x, y);
      if (c.a < 0.99f) continue;
      ++opaque;
      EXPECT_GT(c.r, 0.95f);
      EXPECT_LT(c.g + c.b, 0.05f) << "at " << x << ", " << y;
    }
  }
  EXPECT_GT(opaque, 100);
  EXPECT_EQ(Sprites::GetLooked("Cloud"), cloud) << "built once under the look";
  // The interface's sprites stay as they are.
  EXPECT_EQ(Sprites::Get("Cloud"), plainCloud);

  // Colour texts go through the palette (case of the text ignored), others unchanged.
  EXPECT_EQ(Sprites::LookColour("#5E3D22"), "#123456");
  EXPECT_EQ(Sprites::LookColour("#5e3d2280"), "#12345680") << "the alpha digits stay";
  EXPECT_EQ(Sprites::LookColour("#abcdef"), "#abcdef");

  // Back to the plain look: the ordinary sprites again.
  Sprites::SetLook({});
  EXPECT_EQ(Sprites::GetLooked("Cloud"), plainCloud);
  EXPECT_EQ(Sprites::LookColour("#5e3d22"), "#5e3d22");
}

TEST_F(SpriteLookTest, SpritesMadeByCodeAndMissingVariantsAreHandled) {
  SpriteImage image;
  image.pixels = PixelImage(8, 8);
  Sprites::Register("TestLookCode", std::move(image));
  SpriteLook look = Look();
  look.variants["Bone"] = "NoSuchSprite";
  Sprites::SetLook(std::move(look));
  // A sprite made by code has no definition to recolour and is drawn as it is.
  EXPECT_EQ(Sprites::GetLooked("TestLookCode"), Sprites::Get("TestLookCode"));
  // A variant naming no file is the placeholder, with the file named in the log.
  LogCapture log;
  const SpritePtr missing = Sprites::GetLooked("Bone");
  EXPECT_TRUE(missing->placeholder);
  EXPECT_EQ(missing->name, "Bone");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchSprite.json"));
  Sprites::Unregister("TestLookCode");
}

}  // namespace
}  // namespace zg::engine

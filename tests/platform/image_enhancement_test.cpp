// The camera's picture effect: what it does to pixels, its neutral settings, bad settings, and
// that the world renderer applies it exactly while it is enabled on the main camera.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/rendering/camera.h"
#include "platform/rendering/display.h"
#include "platform/rendering/image_enhancement.h"
#include "platform/rendering/render_image.h"
#include "platform/rendering/renderer.h"
#include "support/headless_picture.h"

namespace zg::engine {
namespace {

// A picture of one colour.
PixelImage Filled(int width, int height, Color color) {
  PixelImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.Set(x, y, color);
  }
  return image;
}

float Saturation(const Color& c) {
  return std::fmax(c.r, std::fmax(c.g, c.b)) - std::fmin(c.r, std::fmin(c.g, c.b));
}

class ImageEnhancementTest : public ::testing::Test {
 protected:
  ImageEnhancement* MakeEffect() {
    return GameObject::Create("Main Camera")->AddComponent<ImageEnhancement>();
  }
  Engine engine;
};

TEST_F(ImageEnhancementTest, LiftsContrastAndSaturationAndDarkensTheCorners) {
  ImageEnhancement* effect = MakeEffect();
  const Color muted{0.55f, 0.45f, 0.40f, 1.0f};
  PixelImage picture = Filled(64, 36, muted);
  effect->Process(picture);
  const Color centre = picture.At(32, 18);
  const Color corner = picture.At(0, 0);
  EXPECT_GT(Saturation(centre), Saturation(muted) + 0.02f);
  EXPECT_GT(centre.r, muted.r);  // above mid grey: lighter
  EXPECT_LT(centre.b, muted.b);  // below mid grey: darker
  EXPECT_LT(corner.r, centre.r * 0.85f);
  EXPECT_EQ(corner.a, 1.0f);
  // Mid grey stays grey; the picture stays symmetric about its centre.
  PixelImage grey = Filled(64, 36, {0.5f, 0.5f, 0.5f, 1.0f});
  effect->Process(grey);
  const Color g = grey.At(32, 18);
  EXPECT_NEAR(g.r, 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(g.r, g.g);
  EXPECT_FLOAT_EQ(g.g, g.b);
  EXPECT_EQ(grey.At(0, 0).r, grey.At(63, 35).r);
}

TEST_F(ImageEnhancementTest, NeutralSettingsLeaveEveryPixelAsItWas) {
  ImageEnhancement* effect = MakeEffect();
  effect->contrast = 1.0f;
  effect->saturation = 1.0f;
  effect->vignette = 0.0f;
  PixelImage picture(256, 4);
  for (int x = 0; x < 256; ++x) {
    for (int y = 0; y < 4; ++y) {
      const float v = static_cast<float>(x) / 255.0f;
      picture.Set(x, y, {v, 1.0f - v, static_cast<float>(y) / 3.0f, 0.5f});
    }
  }
  const PixelImage before = picture;
  effect->Process(picture);
  EXPECT_EQ(picture.rgba, before.rgba);
  // Saturation 0 greys everything out.
  effect->saturation = 0.0f;
  effect->Process(picture);
  const Color c = picture.At(40, 1);
  EXPECT_NEAR(c.r, c.g, 1.0f / 255.0f);
  EXPECT_NEAR(c.g, c.b, 1.0f / 255.0f);
}

TEST_F(ImageEnhancementTest, BadSettingsAreLoggedOnceAndReplacedByTheDefaults) {
  ImageEnhancement* effect = MakeEffect();
  effect->contrast = -1.0f;
  effect->saturation = std::numeric_limits<float>::quiet_NaN();
  effect->vignette = 2.0f;
  LogCapture log;
  PixelImage picture = Filled(8, 8, {0.3f, 0.6f, 0.2f, 1.0f});
  effect->Process(picture);
  effect->contrast = 9.0f;
  effect->Process(picture);
  EXPECT_TRUE(
      log.Contains(LogLevel::Error,
                   "ImageEnhancement on 'Main Camera': field 'contrast': is -1, but it must "
                   "be 0 to 4; using 1.1"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "field 'saturation': is nan"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "field 'vignette': is 2, but it must be 0 to 1"));
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_FLOAT_EQ(effect->contrast, ImageEnhancement::kDefaultContrast);
  EXPECT_FLOAT_EQ(effect->saturation, ImageEnhancement::kDefaultSaturation);
  EXPECT_FLOAT_EQ(effect->vignette, ImageEnhancement::kDefaultVignette);
  // Nothing to work on: no change, no crash.
  PixelImage none;
  effect->Process(none);
  effect->Process(nullptr, 10, 10, 40);
  std::uint8_t one[4] = {10, 20, 30, 40};
  effect->Process(one, 1, 1, 2);  // a pitch shorter than a row
  EXPECT_EQ(one[0], 10);
}

// Drawn headless: the world picture with the effect is the picture without it, processed.
TEST_F(ImageEnhancementTest, TheWorldRendererAppliesItOnlyWhileEnabled) {
  auto display = testing::OpenPictureDisplay(engine, 160, 90);
  ASSERT_TRUE(display);
  auto* camera = testing::CreateMainCamera();
  GameObject* eye = &camera->gameObject();
  camera->orthographicSize = 4.5f;
  camera->backgroundColor = {0.3f, 0.5f, 0.7f, 1.0f};
  GameObject* box = GameObject::Create("Box");
  box->AddComponent<BoxRenderer>()->set_sharedMaterial(MakeMaterial({0.8f, 0.5f, 0.2f, 1.0f}));
  box->transform().set_localScale({6, 4, 1});

  auto frame = [&] {
    engine.Frame(1.0f / 30.0f);
    return ReadPixels(*display);
  };
  const PixelImage plain = frame();
  ASSERT_FALSE(plain.empty());

  auto* effect = eye->AddComponent<ImageEnhancement>();
  PixelImage expected = plain;
  effect->Process(expected);
  const PixelImage enhanced = frame();
  EXPECT_EQ(enhanced.rgba, expected.rgba);
  EXPECT_NE(enhanced.rgba, plain.rgba);

  effect->set_enabled(false);
  EXPECT_EQ(frame().rgba, plain.rgba);
  effect->set_enabled(true);
  EXPECT_EQ(frame().rgba, expected.rgba);
}

}  // namespace
}  // namespace zg::engine

// The headless display: drawing only when a picture is wanted, and screenshots as real PNGs.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/rendering/display.h"

namespace zg::engine {
namespace {

struct PngHeader {
  bool signature = false;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

PngHeader ReadPngHeader(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 24> bytes{};
  in.read(reinterpret_cast<char*>(bytes.data()), bytes.size());
  PngHeader header;
  if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return header;
  constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  header.signature = std::equal(kSignature.begin(), kSignature.end(), bytes.begin());
  auto big = [&](std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
  };
  header.width = big(16);  // the IHDR chunk follows the signature and its length and type
  header.height = big(20);
  return header;
}

class AppDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("zg_display_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 30.0f);
  }
  std::filesystem::path dir;
  Engine engine;
  LogCapture log;
};

TEST_F(AppDisplay, HeadlessDrawsOnlyTheFramesAScreenshotAsksFor) {
  auto display = Display::Open(engine, {.headless = true});
  ASSERT_TRUE(display);
  engine.AddSystem(display);
  EXPECT_FALSE(engine.drawingEnabled);
  Step(3);
  EXPECT_EQ(display->framesDrawn(), 0);

  display->RequestScreenshot(dir / "one.png");
  EXPECT_TRUE(engine.drawingEnabled);
  Step();
  EXPECT_EQ(display->framesDrawn(), 1);
  EXPECT_FALSE(engine.drawingEnabled) << "back to not drawing after the screenshot";
  const PngHeader header = ReadPngHeader(dir / "one.png");
  EXPECT_TRUE(header.signature);
  EXPECT_EQ(header.width, 1280u);
  EXPECT_EQ(header.height, 720u);
  Step(2);
  EXPECT_EQ(display->framesDrawn(), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AppDisplay, KeepingTheLastFrameDrawsEveryFrameForTheScreenshotAtExit) {
  auto display =
      Display::Open(engine, {.headless = true, .width = 320, .height = 200, .keepLastFrame = true});
  ASSERT_TRUE(display);
  engine.AddSystem(display);
  EXPECT_FALSE(display->SaveScreenshot(dir / "early.png"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no frame was drawn"));
  EXPECT_FALSE(std::filesystem::exists(dir / "early.png"));

  Step(2);
  EXPECT_EQ(display->framesDrawn(), 2);
  EXPECT_TRUE(display->SaveScreenshot(dir / "last.png"));
  const PngHeader header = ReadPngHeader(dir / "last.png");
  EXPECT_TRUE(header.signature);
  EXPECT_EQ(header.width, 320u);
  EXPECT_EQ(header.height, 200u);

  log.Clear();
  EXPECT_FALSE(display->SaveScreenshot(dir / "no such folder" / "x.png"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not write the screenshot"));
}

}  // namespace
}  // namespace zg::engine

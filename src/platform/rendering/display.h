// The picture: a resizable window with an SDL renderer, or, headless, a software renderer drawing
// into an off-screen surface of the same size, so screenshots look alike either way.
//
// Frame: Draw() clears to the background colour (drawing systems added after the display draw
// over it); EndFrame() presents the window and writes any screenshot asked for. Headless, the
// engine draws only while something needs the picture: every frame when a screenshot at exit was
// asked for, else just the frames a RequestScreenshot() armed. Drawing code reaches the SDL
// renderer through platform/rendering/detail/display_sdl.h.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace zg::engine {

struct DisplayOptions {
  bool headless = false;
  int width = 1280;  // window size or off-screen surface size, in pixels
  int height = 720;
  std::string title = "Zoble Gixo";
  // Keep every drawn frame, for a screenshot at exit. Headless, this draws every frame.
  bool keepLastFrame = false;
  // Which SDL renderer draws the window: Auto takes an accelerated one where a real GPU drives
  // it and the software renderer where the only accelerated one is a software GL (which is
  // slower than SDL's own software path and costs threads and memory).
  enum class RendererChoice { Auto, Software, Accelerated };
  RendererChoice renderer = RendererChoice::Auto;
};

class Display final : public EngineSystem {
 public:
  class Impl;

  // Opens the window (or the off-screen surface) and sets the engine's drawing switch. Null, with
  // the reason logged as an error, when the window or renderer cannot be made.
  static std::shared_ptr<Display> Open(Engine& engine, const DisplayOptions& options);
  explicit Display(std::unique_ptr<Impl> impl);
  ~Display() override;
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  void Draw() override;
  void EndFrame() override;

  // Writes a PNG of the last drawn frame. False, with an error logged, when nothing was drawn yet
  // or the file cannot be written.
  bool SaveScreenshot(const std::filesystem::path& file);
  // Draws the next frame (also headless) and writes it to the file at the end of that frame.
  void RequestScreenshot(const std::filesystem::path& file);

  void ToggleFullscreen();
  bool headless() const;
  // Size of the picture in pixels (the window's drawable size, which may change).
  int width() const;
  int height() const;
  // Window coordinates (as mouse events give them) to picture pixels.
  Vector2 WindowToPixels(Vector2 windowPosition) const;
  // Frames drawn so far.
  long framesDrawn() const;

  Color background{0.47f, 0.75f, 0.93f, 1.0f};  // clear sky

  Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace zg::engine

// WorldRenderer: the engine system that draws every renderer (renderer.h, text_mesh.h,
// particles.h) with the main camera into the display's picture.
//
// It is made on first use (WorldRenderer::Get(), which the renderers call when they are
// enabled) and draws only while the engine has a Display. It draws in the display's frame, over
// the display's clear and under whatever draws after it (the interface): when it happens to sit
// before the display in the engine's systems, it waits for the display's clear and draws at the
// end of the frame instead, before the picture is shown.
//
// Each frame: the camera's background colour, then the renderers back to front (see renderer.h
// for the order), as batches of triangles through SDL_RenderGeometry, then the camera's picture
// effect when its object has an enabled ImageEnhancement (image_enhancement.h).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/engine.h"

namespace zg::engine {

class Camera;
class Display;
class Renderer;

// An engine system that draws over the whole picture (a closed screen transition, an opaque
// curtain in the interface) and can say, for the frame being drawn, that nothing under it shows:
// the world is then not drawn that frame. Asked during the draw phase, after the late step.
class ScreenCover {
 public:
  virtual ~ScreenCover() = default;
  virtual bool CoversScreen() = 0;
};

// True when a system of `engine` listed after `after` (any system, for null) covers the screen
// this frame.
bool ScreenCoveredAfter(const Engine& engine, const EngineSystem* after);

class WorldRenderer final : public EngineSystem {
 public:
  class Caches;

  // The current engine's world renderer, added to it when it has none.
  static WorldRenderer& Get();
  // The current engine's world renderer, or null.
  static WorldRenderer* Find();

  WorldRenderer();
  ~WorldRenderer() override;
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  void Draw() override;
  void EndFrame() override;
  void ComponentDestroyed(Component& component) override;

  // Renderers are listed while they are enabled on an active object.
  void Register(Renderer* renderer);
  void Unregister(Renderer* renderer);
  std::size_t registeredCount() const { return renderers_.size(); }

  struct FrameStats {
    int renderers = 0;  // drawn, after leaving out those off screen or hidden
    int hidden = 0;     // left out: off screen, or wholly behind opaque pictures in front
    int triangles = 0;
    int batches = 0;       // SDL_RenderGeometry calls
    int copies = 0;        // pictures copied pixel for pixel (drawn at the size they were made)
    bool covered = false;  // not drawn: something covered the whole screen
    long cacheBytes = 0;  // textures kept for sprites (at their own and their shown size) and texts
  };
  const FrameStats& lastFrame() const { return stats_; }

  // Leaves out renderers wholly hidden behind opaque pictures in front, and copies pictures
  // partly hidden only where they show. Off, every renderer is drawn whole: the picture is the
  // same either way (tests compare them).
  bool leaveOutHidden = true;
  // Bytes the sprites made at their shown size may take; the least recently used go to make
  // room, and all of them when the camera's zoom or the picture's size changes.
  long shownCacheBytes = 24L << 20;

  // Draws the world now with `camera` into the display (benchmarks and tools).
  void RenderNow(Display& display, const Camera& camera);

  Caches& caches() { return *caches_; }

 private:
  void DrawWithMainCamera(Display& display);

  std::vector<Renderer*> renderers_;
  std::unique_ptr<Caches> caches_;
  FrameStats stats_;
  long displayFramesSeen_ = 0;
  bool waitingForDisplay_ = false;
};

}  // namespace zg::engine

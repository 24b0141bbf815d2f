// The program's frame loop. The desktop runs frames one after another on its own thread and
// sleeps between them; the browser must hand control back to the page after every frame, so its
// version (detail/frame_loop_web.cpp) runs one frame per animation frame of the page and returns
// at once. Code that runs the loop keeps everything it needs alive in the functions it passes.
#pragma once

#include <chrono>
#include <functional>

namespace zg::engine {

struct FrameLoop {
  // One frame; false ends the loop.
  std::function<bool()> frame;
  // The time from one frame's start to the next one's; read every frame. Empty: no waiting
  // (headless runs go as fast as they can).
  std::function<std::chrono::nanoseconds()> period;
  // Runs once, after the last frame.
  std::function<void()> done;
};

// Runs the loop: on the desktop until it ends (done has run when this returns); in the browser
// it returns after the first frame is scheduled. Background work queued for the main thread
// (WorkerThreads in a build without threads) runs between frames.
void RunFrameLoop(const FrameLoop& loop);

}  // namespace zg::engine

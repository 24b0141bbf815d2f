// The browser's frame loop: one frame per animation frame of the page (the browser paces it to
// the screen, so the period is not waited for), and the queued background work between frames.
#include <emscripten/emscripten.h>

#include <memory>

#include "platform/base/frame_loop.h"
#include "platform/base/threads.h"

namespace zg::engine {

namespace {

void RunOneFrame(void* arg) {
  auto* loop = static_cast<FrameLoop*>(arg);
  WorkerThreads::RunQueued();
  if (loop->frame()) return;
  emscripten_cancel_main_loop();
  WorkerThreads::RunQueued();
  if (loop->done) loop->done();
  // The page hears that the game has ended (web/phone.js).
  EM_ASM({
    if (Module.zgGameEnded) Module.zgGameEnded();
  });
  // The loop's functions own the program's state; it ends with the page.
}

}  // namespace

void RunFrameLoop(const FrameLoop& loop) {
  // Kept for the life of the page: the browser calls back into it every frame.
  auto* kept = new FrameLoop(loop);
  emscripten_set_main_loop_arg(RunOneFrame, kept, 0, 0);
}

}  // namespace zg::engine

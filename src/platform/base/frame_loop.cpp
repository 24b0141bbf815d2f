#include "platform/base/frame_loop.h"

#include <thread>

namespace zg::engine {

void RunFrameLoop(const FrameLoop& loop) {
  using FrameClock = std::chrono::steady_clock;
  auto nextStart = FrameClock::now();
  while (loop.frame()) {
    if (!loop.period) continue;
    const auto period = std::chrono::duration_cast<FrameClock::duration>(loop.period());
    nextStart += period;
    const auto now = FrameClock::now();
    if (nextStart < now - period) nextStart = now;  // fell behind: do not rush to catch up
    std::this_thread::sleep_until(nextStart);
  }
  if (loop.done) loop.done();
}

}  // namespace zg::engine

// Worker threads in the browser build, which has no threads: Start queues the work, and the
// frame loop runs the queue on the main thread between frames (RunQueued), so the work still
// happens outside the frame that asked for it, as on the desktop. In waiting mode the work runs
// at once, as the desktop's waiting mode finishes it before Start returns. Code that waits for
// queued work (WaitUntil, Wait) runs the queue itself: a blocking wait on the page's only thread
// would never end, and the page would hang.
#include <chrono>
#include <deque>
#include <exception>
#include <functional>
#include <utility>

#include "platform/base/log.h"
#include "platform/base/threads.h"

namespace zg::engine {

namespace {

struct QueueState {
  std::deque<std::function<void()>> queue;
  bool waiting = false;
  bool running = false;
};

QueueState& State() {
  static QueueState* state = new QueueState();
  return *state;
}

void RunGuarded(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Errorf("Worker thread stopped by an exception: {}", e.what());
  } catch (...) {
    Log::Error("Worker thread stopped by an unknown exception");
  }
}

// Runs the oldest piece of queued work; false when there was none.
bool RunOne() {
  QueueState& state = State();
  if (state.queue.empty()) return false;
  std::function<void()> fn = std::move(state.queue.front());
  state.queue.pop_front();
  RunGuarded(fn);
  return true;
}

}  // namespace

void WorkerThreads::Start(std::function<void()> fn) {
  if (!fn) {
    Log::Warning("WorkerThreads::Start was given an empty function; nothing to run");
    return;
  }
  QueueState& state = State();
  if (state.waiting) {
    RunGuarded(fn);
    return;
  }
  state.queue.push_back(std::move(fn));
}

void WorkerThreads::RunQueued() {
  QueueState& state = State();
  if (state.running) return;  // work that waits for the queue from inside the queue
  state.running = true;
  while (RunOne()) {
  }
  state.running = false;
}

void WorkerThreads::WaitUntil(std::condition_variable& /*cv*/, std::unique_lock<std::mutex>& guard,
                              const std::function<bool()>& ready) {
  while (!ready()) {
    guard.unlock();
    const bool ran = RunOne();
    guard.lock();
    if (!ran) {
      if (!ready()) Log::Error("Waiting for background work that is not queued; not waiting");
      return;
    }
  }
}

void WorkerThreads::Wait(const std::shared_future<void>& done) {
  while (done.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    if (!RunOne()) {
      Log::Error("Waiting for background work that is not queued; not waiting");
      return;
    }
  }
}

void WorkerThreads::JoinAll() {
  RunQueued();
}

void WorkerThreads::SetWaiting(bool waiting) {
  State().waiting = waiting;
}

bool WorkerThreads::Waiting() {
  return State().waiting;
}

std::size_t WorkerThreads::Running() {
  return State().queue.size();
}

}  // namespace zg::engine

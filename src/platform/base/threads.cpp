#include "platform/base/threads.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/base/log.h"

namespace zg::engine {

namespace {

struct Worker {
  std::thread thread;
  std::shared_ptr<std::atomic<bool>> done;
};

struct ThreadsState {
  std::mutex mutex;
  std::vector<Worker> workers;
  std::atomic<std::size_t> running{0};
  std::atomic<bool> waiting{false};
};

// Never destroyed: a std::thread still joinable at exit would otherwise call std::terminate.
ThreadsState& State() {
  static ThreadsState* state = new ThreadsState();
  return *state;
}

thread_local bool tOnWorker = false;

void RunGuarded(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Errorf("Worker thread stopped by an exception: {}", e.what());
  } catch (...) {
    Log::Error("Worker thread stopped by an unknown exception");
  }
}

// Waiting mode: the work runs on a thread of its own (so it meets the same rules as in the
// windowed game, such as staying off the engine's thread) while the caller waits for it.
void RunAndWait(ThreadsState& state, const std::function<void()>& fn) {
  state.running.fetch_add(1);
  std::optional<std::thread> thread;
  try {
    thread.emplace([&fn] {
      tOnWorker = true;
      RunGuarded(fn);
    });
  } catch (const std::exception& e) {
    Log::Errorf("Could not start a worker thread ({}); running the work on this thread", e.what());
    RunGuarded(fn);
  }
  if (thread) thread->join();
  state.running.fetch_sub(1);
}

}  // namespace

void WorkerThreads::Start(std::function<void()> fn) {
  if (!fn) {
    Log::Warning("WorkerThreads::Start was given an empty function; nothing to run");
    return;
  }
  ThreadsState& state = State();
  if (state.waiting.load()) {
    RunAndWait(state, fn);
    return;
  }
  auto work = std::make_shared<std::function<void()>>(std::move(fn));
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::vector<Worker> finished;
  bool started = false;
  {
    std::lock_guard lock(state.mutex);
    const auto firstFinished =
        std::stable_partition(state.workers.begin(), state.workers.end(),
                              [](const Worker& worker) { return !worker.done->load(); });
    std::move(firstFinished, state.workers.end(), std::back_inserter(finished));
    state.workers.erase(firstFinished, state.workers.end());

    try {
      state.workers.reserve(state.workers.size() + 1);  // so the emplace below cannot throw
      state.running.fetch_add(1);
      std::thread thread([work, done, &state] {
        tOnWorker = true;
        RunGuarded(*work);
        done->store(true);
        state.running.fetch_sub(1);
      });
      state.workers.push_back({std::move(thread), done});
      started = true;
    } catch (const std::exception& e) {
      state.running.fetch_sub(1);
      Log::Errorf("Could not start a worker thread ({}); running the work on this thread",
                  e.what());
    }
  }
  for (Worker& worker : finished) worker.thread.join();
  if (!started) RunGuarded(*work);
}

void WorkerThreads::JoinAll() {
  if (tOnWorker) {
    Log::Error("WorkerThreads::JoinAll called from a worker thread; not waiting");
    return;
  }
  ThreadsState& state = State();
  for (;;) {
    std::vector<Worker> batch;
    {
      std::lock_guard lock(state.mutex);
      batch.swap(state.workers);
    }
    if (batch.empty()) return;
    for (Worker& worker : batch) worker.thread.join();
  }
}

void WorkerThreads::SetWaiting(bool waiting) {
  State().waiting.store(waiting);
}

bool WorkerThreads::Waiting() {
  return State().waiting.load();
}

std::size_t WorkerThreads::Running() {
  return State().running.load();
}

void WorkerThreads::RunQueued() {}

void WorkerThreads::WaitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& guard,
                              const std::function<bool()>& ready) {
  cv.wait(guard, ready);
}

void WorkerThreads::Wait(const std::shared_future<void>& done) {
  done.wait();
}

}  // namespace zg::engine

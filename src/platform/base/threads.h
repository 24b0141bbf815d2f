// Background threads for loading and other slow work.
#pragma once

#include <cstddef>
#include <functional>

namespace zg::engine {

class WorkerThreads {
 public:
  // Runs fn on a newly started thread. An exception escaping fn is caught and logged as an error.
  // Threads that have finished are joined here, so the list stays short. If the system refuses to
  // start a thread, the failure is logged and fn runs on the calling thread instead, so the work is
  // not lost.
  static void Start(std::function<void()> fn);
  // Waits for every started thread, including threads started meanwhile by the threads being
  // joined. Call it from outside the workers (at shutdown, in tests); called from a worker thread
  // it logs an error and returns at once, since the worker cannot wait for itself.
  static void JoinAll();
  // Threads started and not yet finished.
  static std::size_t Running();
};

}  // namespace zg::engine

// Background threads for loading and other slow work.
//
// In the windowed game a worker's result reaches the game whenever the thread gets there, which
// depends on the machine's load. Headless runs must repeat frame for frame, so they switch the
// workers to waiting mode (SetWaiting): Start still runs the work on a thread of its own, but
// returns only when it has finished, so its results (and the callbacks it runs) are in place at
// the point of the game where the work was asked for, on every machine and every run.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <future>
#include <mutex>

namespace zg::engine {

class WorkerThreads {
 public:
  // Runs fn on a newly started thread. An exception escaping fn is caught and logged as an error.
  // Threads that have finished are joined here, so the list stays short. If the system refuses to
  // start a thread, the failure is logged and fn runs on the calling thread instead, so the work is
  // not lost.
  // In waiting mode, Start returns once fn (and any work fn started itself) has finished.
  static void Start(std::function<void()> fn);
  // Waiting mode on or off (off by default; headless runs turn it on before the first frame).
  static void SetWaiting(bool waiting);
  static bool Waiting();
  // Waits for every started thread, including threads started meanwhile by the threads being
  // joined. Call it from outside the workers (at shutdown, in tests); called from a worker thread
  // it logs an error and returns at once, since the worker cannot wait for itself.
  static void JoinAll();
  // Threads started and not yet finished.
  static std::size_t Running();
  // Runs the work queued for the main thread, in a build without threads (the browser's, where
  // the frame loop calls it between frames); nothing to do where work runs on threads.
  static void RunQueued();
  // Waits until work started here has done what the caller needs. Where work runs on threads
  // these are the plain waits (cv.wait(guard, ready), done.wait()). Without threads nothing else
  // would ever run while the caller waits, so the queued work runs here instead, one piece at a
  // time, until ready holds (guard is unlocked meanwhile); if the queue empties first the wait
  // could never end: that is logged as an error and the call returns.
  static void WaitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& guard,
                        const std::function<bool()>& ready);
  static void Wait(const std::shared_future<void>& done);
};

}  // namespace zg::engine

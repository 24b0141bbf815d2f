// Waiting routines: C++20 coroutines owned by a component.
//
//   Routine Blink() {
//     while (true) { Toggle(); co_await WaitForSeconds{0.2f}; }
//   }
//   StartCoroutine(Blink());
//
// A routine runs its first step at once, inside StartCoroutine. It is resumed by the engine
// when its wait is over: scaled waits at the routine phase of the frame (they stand still
// while the time scale is 0), real-time waits likewise on unscaled time, fixed-step waits
// after each physics step. `co_await OtherRoutine()` runs a nested routine to its end.
// Routines end with their component (destruction, or deactivation of its object) and can
// be stopped by handle.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/base/coroutine.h"

namespace zg::engine {

class Component;

enum class WaitKind : std::uint8_t {
  None,       // ready at the next routine phase
  NextFrame,  // the routine phase of a later frame
  Seconds,    // scaled time reached
  Realtime,   // unscaled time reached
  FixedStep,  // after the next physics step
  Until,      // predicate true (checked once per frame)
  Child,      // a nested routine is running
};

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0.0;
  std::int64_t frame = 0;  // frame in which the wait began
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    coro::coroutine_handle<promise_type> parent;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine{coro::coroutine_handle<promise_type>::from_promise(*this)};
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle release() { return std::exchange(handle_, {}); }
  Handle handle() const { return handle_; }

  // Awaiting a routine runs it as a nested step of the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  void await_suspend(Handle awaiting) noexcept;
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// Handle of a started routine, for StopCoroutine. Zero means "not started".
struct Coroutine {
  std::int64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

namespace detail {
void SetWait(Routine::Handle h, WaitState state);
}

struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> predicate;
  bool await_ready() const { return !predicate(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace zg::engine

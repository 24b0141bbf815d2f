// A shared pointer read and replaced from several threads: load, store and compare-exchange, as
// std::atomic<std::shared_ptr<T>> has them, for standard libraries that lack that (the browser
// build's). A small lock guards the pointer; readers copy it out and use the copy unlocked.
#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace zg::engine {

template <class T>
class AtomicSharedPtr {
 public:
  AtomicSharedPtr() = default;
  explicit AtomicSharedPtr(std::shared_ptr<T> value) : value_(std::move(value)) {}
  AtomicSharedPtr(const AtomicSharedPtr&) = delete;
  AtomicSharedPtr& operator=(const AtomicSharedPtr&) = delete;

  std::shared_ptr<T> load() const {
    std::lock_guard lock(mutex_);
    return value_;
  }
  void store(std::shared_ptr<T> value) {
    std::shared_ptr<T> old;
    std::lock_guard lock(mutex_);
    old = std::exchange(value_, std::move(value));  // the old value goes after the lock is let go
  }
  // Replaces the pointer with desired when it still is expected; otherwise expected gets the
  // current pointer. True when it was replaced.
  bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
    std::shared_ptr<T> old;
    std::lock_guard lock(mutex_);
    if (value_ != expected) {
      expected = value_;
      return false;
    }
    old = std::exchange(value_, std::move(desired));
    return true;
  }

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<T> value_;
};

}  // namespace zg::engine

// Object: the base of game objects and components, and Ref<T>, the handle game code keeps
// to other objects. A Ref tests false once its object has been destroyed, so a stale
// handle reads as "no object" instead of as freed memory. A Ref converts implicitly only to a
// handle of a base type; RefCast<T>(ref) converts to a derived or sibling type, checked.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/base/assert.h"

namespace zg::engine {

class Object;

// Shared between an object and every Ref to it; outlives the object.
struct ObjectControl {
  Object* object = nullptr;  // null once the object is destroyed
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  std::int64_t GetInstanceID() const { return instanceId_; }
  // False once destruction has run (the memory may still be held by the owner briefly).
  bool alive() const { return control_->object != nullptr; }
  // True from Destroy() until the object is actually destroyed at the end of the frame.
  bool destroyPending() const { return destroyPending_; }

  const std::shared_ptr<ObjectControl>& control() const { return control_; }

 protected:
  // Called by the owner right before the memory goes away: Refs turn false.
  void MarkDead() { control_->object = nullptr; }
  friend class Engine;
  friend class GameObject;
  bool destroyPending_ = false;

 private:
  std::string name_;
  std::int64_t instanceId_;
  std::shared_ptr<ObjectControl> control_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* object) {        // NOLINT(google-explicit-constructor)
    if (object != nullptr && object->alive()) {
      control_ = object->control();
      ptr_ = object;
    }
  }
  // Upward only (a handle to a Transform is one to a Component); see RefCast for the others.
  // clang-format 14 would run the requires clause into the constructor's line.
  // clang-format off
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other)  // NOLINT(google-explicit-constructor)
      : Ref(static_cast<T*>(other.get())) {}
  // clang-format on

  T* get() const { return (control_ && control_->object != nullptr) ? ptr_ : nullptr; }
  // Dereferencing requires a live object: test the handle first.
  T* operator->() const {
    T* object = get();
    ZG_ASSERT(object != nullptr, "a dead or empty Ref dereferenced");
    return object;
  }
  T& operator*() const {
    T* object = get();
    ZG_ASSERT(object != nullptr, "a dead or empty Ref dereferenced");
    return *object;
  }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() {
    control_.reset();
    ptr_ = nullptr;
  }

 private:
  std::shared_ptr<ObjectControl> control_;
  T* ptr_ = nullptr;
};

// A handle of another type to the same object: empty when `from` is empty, dead, or its object
// is not a T.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& from) {
  return Ref<T>(dynamic_cast<T*>(from.get()));
}

}  // namespace zg::engine

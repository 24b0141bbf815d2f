// Component: behaviour attached to a game object. The engine calls its hooks in the order
// of the frame (see engine.h); every hook has an empty default.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/assert.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace zg::engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  // The enabled flag of the component itself.
  bool enabled() const { return enabled_; }
  void set_enabled(bool value);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Waiting routines owned by this component.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine handle);
  void StopAllCoroutines();

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Contact hooks, delivered after each physics step.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(Collision& /*collision*/) {}
  virtual void OnCollisionStay(Collision& /*collision*/) {}
  virtual void OnCollisionExit(Collision& /*collision*/) {}

  // False for components the engine never calls per frame (the transform).
  virtual bool IsBehaviour() const { return true; }

  // Whether the lifecycle has reached these points (for the engine and tests).
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  std::size_t behaviourIndex_ = static_cast<std::size_t>(-1);  // slot in the engine's list
};

// A handle to a component seen through an interface it implements. A lower folder of the game
// declares the interface and keeps this handle; the component that answers it lives in a higher
// folder, so the lower one never includes it. Tests false once the component is destroyed, like
// Ref. Content files set it with the id of a component (or of an object: its first component
// that implements the interface).
template <class I>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  InterfaceRef(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  // clang-format 14 would run the requires clause into the constructor's line.
  // clang-format off
  template <class T>
    requires std::is_base_of_v<Component, T> && std::is_convertible_v<T*, I*>
  InterfaceRef(T* component)  // NOLINT(google-explicit-constructor)
      : component_(component), ptr_(component) {}
  // clang-format on

  // The interface, or null when unset or destroyed.
  I* get() const { return component_ ? ptr_ : nullptr; }
  // Dereferencing requires a live component: test the handle first.
  I* operator->() const {
    I* target = get();
    ZG_ASSERT(target != nullptr, "a dead or empty InterfaceRef dereferenced");
    return target;
  }
  // The component behind the interface, or null.
  Component* component() const { return component_.get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    component_.reset();
    ptr_ = nullptr;
  }
  // Sets the handle from a component that may or may not implement the interface; false (and
  // empty) when it does not.
  bool Assign(Component* component) {
    I* typed = dynamic_cast<I*>(component);
    if (typed == nullptr) {
      reset();
      return false;
    }
    component_ = component;
    ptr_ = typed;
    return true;
  }

 private:
  Ref<Component> component_;
  I* ptr_ = nullptr;
};

}  // namespace zg::engine

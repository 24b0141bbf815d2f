// Base of the long-lived manager components: one static slot per concrete type T, set when the
// component is created (Awake) and cleared when that very component is destroyed. A second
// component of the same type only logs an error; it is neither stored nor destroyed.
#pragma once

#include "platform/base/log.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace zg::_02_Scripts::GameManager::lib {

template <class T>
class Singleton : public engine::Component {
 public:
  // The registered instance, or null.
  static T* Instance() { return instance.get(); }
  static bool IsInitialized() { return static_cast<bool>(instance); }

 protected:
  // The concrete manager's own creation hook; runs for every instance, the second one too.
  virtual void CustomAwake() {}

  void Awake() override {
    if (instance) {
      engine::Log::Error(
          "[Singleton] Se intenta instanciar una segunda instancia de una clase singleton");
    } else {
      instance = static_cast<T*>(this);
    }
    CustomAwake();
  }

  void OnDestroy() override {
    if (instance.get() == static_cast<T*>(this)) instance.reset();
  }

 private:
  // A handle rather than a pointer, so a slot whose object went away reads as empty.
  static inline engine::Ref<T> instance;
};

}  // namespace zg::_02_Scripts::GameManager::lib

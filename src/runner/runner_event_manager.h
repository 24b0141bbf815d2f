// Joins the track's sections to the generator: every section that starts is listed as an
// invoker, and the one entry handler (the generator's) is added to each of them, whichever
// starts first. The registry lives for the whole program, but it holds sections and the
// handler's owner by handle: a section of an unloaded runner scene drops out and is never given
// or called with a handler again, and a handler whose generator is gone is never called.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace zg::_02_Scripts::Runner {

class SectionPrefabData;

class RunnerEventManager {
 public:
  using Handler = std::function<void(int)>;

  static void AddInvoker(SectionPrefabData& section);
  // Replaces the listener and adds it to every live section already listed, and to every
  // section that starts later; the handler is called only while `owner` (required) exists.
  static void AddListener(Handler handler, engine::Component* owner);

  // The live sections listed (for tests and diagnostics).
  static std::size_t InvokerCount();
  // Forgets everything (tests).
  static void Clear();

 private:
  static void Prune();

  static inline std::vector<engine::Ref<SectionPrefabData>> invokers;
  static inline Handler listener;
  static inline engine::Ref<engine::Component> listenerOwner;
};

}  // namespace zg::_02_Scripts::Runner

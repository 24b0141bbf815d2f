// The event bus: joins raisers and listeners of the same event name, whichever registers first.
// A listener registered before a raiser exists is connected when the raiser registers, and the
// other way round, so every pair ends up connected exactly once. Main thread only.
#pragma once

#include <functional>

#include "common/bool_event_invoker.h"
#include "common/enums.h"
#include "platform/core/object.h"

namespace zg {

class EventManager {
 public:
  // Creates an empty raiser list and an empty handler list for every event name. The game
  // manager calls it once at start-up, before any scene component registers; calling it again
  // forgets every registration.
  static void Initialize();
  // Connects every handler already registered under name to the raiser, then remembers it.
  static void AddInvoker(_02_Scripts::General::EventName name,
                         Modules::Events::BoolEventInvoker& invoker);
  // Connects the handler to every raiser already registered under name, then remembers it.
  // With an owner, the handler is skipped once the owner has been destroyed.
  static void AddListener(_02_Scripts::General::EventName name, std::function<void(bool)> handler,
                          engine::Ref<engine::Object> owner = {});
  // Forgets the raiser; handlers already connected to it stay connected.
  static void RemoveInvoker(_02_Scripts::General::EventName name,
                            Modules::Events::BoolEventInvoker& invoker);

  static bool IsInitialized();
  // Back to the state before Initialize (end of a run, tests).
  static void Clear();
};

}  // namespace zg

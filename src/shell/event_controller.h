// A raiser of one named boolean event, registered with the event manager when initialised.
#pragma once

#include <memory>

#include "common/bool_event_invoker.h"
#include "common/enums.h"

namespace zg {

// The event kinds, one per name that has one. spawnPrize has none.
class PauseGameEvent final : public Modules::Events::BoolEvent {};
class ChangeLanguageEvent final : public Modules::Events::BoolEvent {};
class MuteSoundEvent final : public Modules::Events::BoolEvent {};
class ChangeQuality final : public Modules::Events::BoolEvent {};

class EventController : public Modules::Events::BoolEventInvoker {
 public:
  // Creates the event of the kind for name and registers this raiser under it. A name without
  // a kind logs "Invalid Event in EventController" when no earlier Init gave an event.
  void Init(_02_Scripts::General::EventName name);
  // Raises the event with status: every connected live handler runs at once, in order.
  void HandleEvent(bool status);

 private:
  std::shared_ptr<Modules::Events::BoolEvent> _event;
  _02_Scripts::General::EventName _name = _02_Scripts::General::EventName::pause;
};

}  // namespace zg

#include "shell/event_controller.h"

#include "common/event_manager.h"
#include "platform/base/log.h"

namespace zg {

using _02_Scripts::General::EventName;

namespace {

std::shared_ptr<Modules::Events::BoolEvent> MakeEvent(EventName name) {
  switch (name) {
    case EventName::pause:
      return std::make_shared<PauseGameEvent>();
    case EventName::changeLanguage:
      return std::make_shared<ChangeLanguageEvent>();
    case EventName::mute:
      return std::make_shared<MuteSoundEvent>();
    case EventName::changeQuality:
      return std::make_shared<ChangeQuality>();
    case EventName::spawnPrize:
      break;
  }
  return nullptr;
}

}  // namespace

void EventController::Init(EventName name) {
  if (auto created = MakeEvent(name)) _event = std::move(created);
  if (!_event) {
    engine::Log::Error("Invalid Event in EventController");
    return;
  }
  _name = name;
  events_[name] = _event;
  EventManager::AddInvoker(name, *this);
}

void EventController::HandleEvent(bool status) {
  auto it = events_.find(_name);
  if (it == events_.end() || !it->second) return;  // never initialised
  // Held while it runs, so a handler that re-initialises this raiser cannot free it under us.
  const std::shared_ptr<Modules::Events::BoolEvent> event = it->second;
  event->Invoke(status);
}

}  // namespace zg

#include "common/bool_event_invoker.h"

#include <algorithm>

namespace zg::Modules::Events {

void BoolEvent::AddListener(BoolListener listener) {
  if (!listener.handler) return;
  listeners_.push_back(std::move(listener));
}

void BoolEvent::Invoke(bool status) {
  // A copy: a handler may connect further handlers to this very event while it runs.
  const std::vector<BoolListener> current = listeners_;
  for (const auto& listener : current) {
    if (listener.Alive()) listener.handler(status);
  }
  std::erase_if(listeners_, [](const BoolListener& l) { return !l.Alive(); });
}

void BoolEventInvoker::AddListener(_02_Scripts::General::EventName name,
                                   const BoolListener& listener) {
  auto it = events_.find(name);
  if (it != events_.end() && it->second) it->second->AddListener(listener);
}

}  // namespace zg::Modules::Events

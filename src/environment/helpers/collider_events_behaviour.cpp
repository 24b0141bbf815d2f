#include "environment/helpers/collider_events_behaviour.h"

#include "platform/core/component_registry.h"

namespace zg::_02_Scripts::General {

int ColliderEventsBehaviour::Subscribe(const Handler& handler) {
  const int id = _nextId.fetch_add(1);
  std::shared_ptr<const List> current = OnTriggerEnterEvent.load();
  std::shared_ptr<const List> next;
  do {
    auto copy = std::make_shared<List>(*current);
    copy->push_back({id, handler});
    next = std::move(copy);
  } while (!OnTriggerEnterEvent.compare_exchange_weak(current, next));
  return id;
}

void ColliderEventsBehaviour::Unsubscribe(int id) {
  std::shared_ptr<const List> current = OnTriggerEnterEvent.load();
  std::shared_ptr<const List> next;
  do {
    auto copy = std::make_shared<List>(*current);
    std::erase_if(*copy, [id](const Entry& entry) { return entry.id == id; });
    if (copy->size() == current->size()) return;
    next = std::move(copy);
  } while (!OnTriggerEnterEvent.compare_exchange_weak(current, next));
}

std::size_t ColliderEventsBehaviour::subscriberCount() const {
  return OnTriggerEnterEvent.load()->size();
}

void ColliderEventsBehaviour::OnTriggerEnter(engine::Collider& other) {
  const std::shared_ptr<const List> handlers = OnTriggerEnterEvent.load();
  for (const Entry& entry : *handlers) {
    if (entry.handler) entry.handler(other);
  }
}

ZG_REGISTER_COMPONENT(ColliderEventsBehaviour);

}  // namespace zg::_02_Scripts::General

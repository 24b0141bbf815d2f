// Forwards the trigger contacts of its object (typically a child volume) to other components:
//
//   const int id = events->Subscribe([this](engine::Collider& other) { OnZoneEntered(other); });
//   ...
//   events->Unsubscribe(id);
//
// When a trigger contact begins on its object every subscribed handler is called with the
// other collider, in subscription order. The handler list is replaced as a whole with a
// compare-and-swap loop, so subscribing or unsubscribing from inside a handler (or another
// thread) never disturbs a delivery in progress: that delivery sees the list as it was.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "pieces/piece_links.h"
#include "platform/base/atomic_shared_ptr.h"
#include "platform/core/component.h"
#include "platform/physics/collider.h"

namespace zg::_02_Scripts::General {

class ColliderEventsBehaviour : public engine::Component, public ITriggerEnterEvents {
 public:
  using Handler = ITriggerEnterEvents::Handler;

  // Adds a handler; returns its id for Unsubscribe.
  int Subscribe(const Handler& handler) override;
  // Removes the handler with that id; an unknown id changes nothing.
  void Unsubscribe(int id) override;
  std::size_t subscriberCount() const;

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  struct Entry {
    int id = 0;
    Handler handler;
  };
  using List = std::vector<Entry>;

  engine::AtomicSharedPtr<const List> OnTriggerEnterEvent{std::make_shared<const List>()};
  std::atomic<int> _nextId{1};
};

}  // namespace zg::_02_Scripts::General

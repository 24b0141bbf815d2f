// Boolean events of the event bus: a listener (a handler taking a bool, with the object that
// owns it), a multicast event, and the raiser base that keeps one event per name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "common/enums.h"
#include "platform/core/object.h"

namespace zg::Modules::Events {

// A handler and, optionally, the object it belongs to. A handler whose owner was destroyed is
// skipped when the event is raised; a handler registered without an owner always runs.
struct BoolListener {
  std::function<void(bool)> handler;
  engine::Ref<engine::Object> owner;
  bool owned = false;

  BoolListener() = default;
  BoolListener(std::function<void(bool)> h, engine::Ref<engine::Object> o)
      : handler(std::move(h)), owner(std::move(o)), owned(static_cast<bool>(owner)) {}
  bool Alive() const { return handler && (!owned || static_cast<bool>(owner)); }
};

// A multicast list of bool handlers, run in the order they were connected.
class BoolEvent {
 public:
  virtual ~BoolEvent() = default;
  void AddListener(BoolListener listener);
  // Runs every live handler with status. Handlers connected while it runs wait for the next
  // raise; handlers of destroyed owners are skipped and dropped.
  void Invoke(bool status);
  std::size_t listenerCount() const { return listeners_.size(); }

 private:
  std::vector<BoolListener> listeners_;
};

// A raiser: a map from event name to one boolean event, empty at creation. The event manager
// keeps raisers by reference; lifeToken() lets it notice one that has been destroyed.
class BoolEventInvoker {
 public:
  BoolEventInvoker() = default;
  virtual ~BoolEventInvoker() = default;
  BoolEventInvoker(const BoolEventInvoker&) = delete;
  BoolEventInvoker& operator=(const BoolEventInvoker&) = delete;

  // Adds the handler to this raiser's event of that name; nothing when it has none.
  void AddListener(_02_Scripts::General::EventName name, const BoolListener& listener);

  std::weak_ptr<const void> lifeToken() const { return token_; }

 protected:
  std::map<_02_Scripts::General::EventName, std::shared_ptr<BoolEvent>> events_;

 private:
  std::shared_ptr<const void> token_ = std::make_shared<int>(0);
};

}  // namespace zg::Modules::Events

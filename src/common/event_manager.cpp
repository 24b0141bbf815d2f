#include "common/event_manager.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/log.h"

namespace zg {

using _02_Scripts::General::EventName;
using Modules::Events::BoolEventInvoker;
using Modules::Events::BoolListener;

namespace {

// A raiser as the manager keeps it: the reference is used only while the token is alive.
struct InvokerEntry {
  BoolEventInvoker* invoker = nullptr;
  std::weak_ptr<const void> token;
  bool Alive() const { return !token.expired(); }
};

struct BusState {
  bool initialized = false;
  std::map<EventName, std::vector<InvokerEntry>> invokers;
  std::map<EventName, std::vector<BoolListener>> listeners;
};

BusState& State() {
  static BusState state;
  return state;
}

std::string NameText(EventName name) {
  const std::string_view text = _02_Scripts::General::ToString(name);
  return text.empty() ? "#" + std::to_string(static_cast<int>(name)) : std::string(text);
}

// The two lists of a name, or null (with an error) when the bus has not been initialised or
// does not know the name.
template <class List>
List* ListsOf(std::map<EventName, List>& lists, EventName name, const char* what) {
  BusState& state = State();
  if (!state.initialized) {
    engine::Log::Error("[EventManager] " + std::string(what) + " '" + NameText(name) +
                       "' ignored: the event bus is not initialised yet");
    return nullptr;
  }
  auto it = lists.find(name);
  if (it == lists.end()) {
    engine::Log::Error("[EventManager] " + std::string(what) + " '" + NameText(name) +
                       "' ignored: no such event name");
    return nullptr;
  }
  return &it->second;
}

}  // namespace

void EventManager::Initialize() {
  BusState& state = State();
  state.invokers.clear();
  state.listeners.clear();
  for (EventName name : _02_Scripts::General::kAllEventNames) {
    state.invokers[name] = {};
    state.listeners[name] = {};
  }
  state.initialized = true;
}

void EventManager::AddInvoker(EventName name, BoolEventInvoker& invoker) {
  BusState& state = State();
  auto* raisers = ListsOf(state.invokers, name, "Raiser of");
  if (raisers == nullptr) return;
  auto& handlers = state.listeners[name];
  std::erase_if(handlers, [](const BoolListener& l) { return !l.Alive(); });
  for (const auto& listener : handlers) invoker.AddListener(name, listener);
  std::erase_if(*raisers, [](const InvokerEntry& e) { return !e.Alive(); });
  const bool known = std::any_of(raisers->begin(), raisers->end(),
                                 [&](const InvokerEntry& e) { return e.invoker == &invoker; });
  if (!known) raisers->push_back({&invoker, invoker.lifeToken()});
}

void EventManager::AddListener(EventName name, std::function<void(bool)> handler,
                               engine::Ref<engine::Object> owner) {
  BusState& state = State();
  auto* handlers = ListsOf(state.listeners, name, "Listener of");
  if (handlers == nullptr || !handler) return;
  BoolListener listener(std::move(handler), std::move(owner));
  auto& raisers = state.invokers[name];
  std::erase_if(raisers, [](const InvokerEntry& e) { return !e.Alive(); });
  // A copy: connecting runs no game code, but keep the walk independent of the list anyway.
  const std::vector<InvokerEntry> current = raisers;
  for (const auto& entry : current) {
    if (entry.Alive()) entry.invoker->AddListener(name, listener);
  }
  handlers->push_back(std::move(listener));
}

void EventManager::RemoveInvoker(EventName name, BoolEventInvoker& invoker) {
  BusState& state = State();
  auto* raisers = ListsOf(state.invokers, name, "Removal of a raiser of");
  if (raisers == nullptr) return;
  std::erase_if(*raisers,
                [&](const InvokerEntry& e) { return !e.Alive() || e.invoker == &invoker; });
}

bool EventManager::IsInitialized() {
  return State().initialized;
}

void EventManager::Clear() {
  BusState& state = State();
  state.invokers.clear();
  state.listeners.clear();
  state.initialized = false;
}

}  // namespace zg

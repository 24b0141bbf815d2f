#include "runner/runner_event_manager.h"

#include <utility>

#include "runner/section_prefab_data.h"

namespace zg::_02_Scripts::Runner {

void RunnerEventManager::Prune() {
  std::erase_if(invokers, [](const engine::Ref<SectionPrefabData>& s) { return !s; });
}

void RunnerEventManager::AddInvoker(SectionPrefabData& section) {
  Prune();
  invokers.emplace_back(&section);
  if (listener && listenerOwner) section.AddListener(listener, listenerOwner.get());
}

void RunnerEventManager::AddListener(Handler handler, engine::Component* owner) {
  Prune();
  listener = std::move(handler);
  listenerOwner = owner;
  if (!listener || owner == nullptr) return;
  for (const auto& section : invokers) section->AddListener(listener, owner);
}

std::size_t RunnerEventManager::InvokerCount() {
  Prune();
  return invokers.size();
}

void RunnerEventManager::Clear() {
  invokers.clear();
  listener = nullptr;
  listenerOwner = nullptr;
}

}  // namespace zg::_02_Scripts::Runner

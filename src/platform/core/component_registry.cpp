#include "platform/core/component_registry.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/base/log.h"

namespace zg::engine {

namespace {
struct Tables {
  std::mutex mutex;
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName;
  std::map<std::type_index, const ComponentType*> byType;
};
Tables& tables() {
  static Tables t;
  return t;
}
}  // namespace

bool ComponentRegistry::Register(ComponentType type) {
  Tables& t = tables();
  std::lock_guard lock(t.mutex);
  if (t.byName.count(type.name) != 0) {
    Log::Error("Component type '" + type.name + "' is registered twice; the second is ignored");
    return false;
  }
  auto owned = std::make_unique<ComponentType>(std::move(type));
  t.byType[owned->type] = owned.get();
  std::string key = owned->name;
  t.byName.emplace(std::move(key), std::move(owned));
  return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  Tables& t = tables();
  std::lock_guard lock(t.mutex);
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
  Tables& t = tables();
  std::lock_guard lock(t.mutex);
  auto it = t.byType.find(type);
  return it == t.byType.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Of(const Component& component) {
  return Find(std::type_index(typeid(component)));
}

std::vector<std::string> ComponentRegistry::Names() {
  Tables& t = tables();
  std::lock_guard lock(t.mutex);
  std::vector<std::string> names;
  for (const auto& [name, type] : t.byName) names.push_back(name);
  return names;
}

bool ComponentRegistry::Call(Component& component, std::string_view method, const Json& argument) {
  const ComponentType* type = Of(component);
  return type != nullptr && type->call(component, method, argument);
}

}  // namespace zg::engine

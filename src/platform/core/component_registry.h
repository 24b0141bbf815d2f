// The registry of component types that content files may name. Each component type registers
// itself from its own source file:
//
//   ZG_REGISTER_COMPONENT(GameManager)            // registered as "GameManager"
//   ZG_REGISTER_COMPONENT_AS(Foo, "Other Name")
//
// Registration refuses a second type under a name already taken.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace zg::engine {

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::function<void(const Component&, Json&, const ReadOptions&)> write;
  std::function<bool(Component&, const Json&, const ReadOptions&, std::vector<std::string>&)> read;
  // Calls a listed operation by name; false when the type lists none of that name.
  std::function<bool(Component&, std::string_view, const Json&)> call;
  std::vector<std::string> fieldNames;
  std::vector<std::string> methodNames;
};

class ComponentRegistry {
 public:
  static bool Register(ComponentType type);
  static const ComponentType* Find(std::string_view name);
  static const ComponentType* Find(std::type_index type);
  static const ComponentType* Of(const Component& component);
  static std::vector<std::string> Names();
  // Calls the operation `method` of the component if its type lists it.
  static bool Call(Component& component, std::string_view method, const Json& argument = {});

  template <class T>
  static ComponentType Describe(std::string name) {
    ComponentType t;
    t.name = std::move(name);
    t.type = typeid(T);
    if constexpr (std::is_default_constructible_v<T>) {
      t.create = [] { return std::make_unique<T>(); };
    }
    t.write = [](const Component& c, Json& out, const ReadOptions& opt) {
      WriteFields(static_cast<const T&>(c), out, opt);
    };
    t.read = [](Component& c, const Json& in, const ReadOptions& opt,
                std::vector<std::string>& errors) {
      return ReadFields(in, static_cast<T&>(c), opt, errors);
    };
    t.call = [](Component& c, std::string_view method, const Json& arg) {
      for (const auto& m : TypeFields<T>().methods) {
        if (m.name == method) {
          m.call(static_cast<T&>(c), arg);
          return true;
        }
      }
      return false;
    };
    for (const auto& f : TypeFields<T>().fields) t.fieldNames.push_back(f.name);
    for (const auto& m : TypeFields<T>().methods) t.methodNames.push_back(m.name);
    return t;
  }
};

template <class T>
struct ComponentRegistrar {
  explicit ComponentRegistrar(const char* name) {
    ComponentRegistry::Register(ComponentRegistry::Describe<T>(name));
  }
};

}  // namespace zg::engine

#define ZG_REGISTER_COMPONENT_AS(T, NAME)                                       \
  static const ::zg::engine::ComponentRegistrar<T> zg_component_registrar_##T { \
    NAME                                                                        \
  }
#define ZG_REGISTER_COMPONENT(T) ZG_REGISTER_COMPONENT_AS(T, #T)

// Small helpers shared by the barkables, the knockable enemies and the collectibles.
//
// Some collaborators of these components (an enemy's intermittent attack cycle, the runner's
// player) are components of kinds that live in other areas of the game. They are held as plain
// component references, or found on an object by their registered kind name, and reached through
// the operations and fields their kinds list for content (f.Method / f.Field): a component that
// lists no such operation or field is left untouched and the call reports false, so a wrong link
// never crashes the game.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/animator_vars_dictionary.h"
#include "platform/animation/animator.h"
#include "platform/base/log.h"
#include "platform/core/component.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "shell/sound_manager.h"

namespace zg::_02_Scripts::Enemies::Link {

// Sets each named bool parameter of the controller to its value, in list order. A null
// controller changes nothing.
inline void ApplyAnimatorVars(engine::Animator* animator,
                              const std::vector<General::AnimatorVarsDictionary>& vars) {
  if (animator == nullptr) return;
  for (const auto& v : vars) animator->SetBool(v.name, v.value);
}

// Plays a named effect channel of the sound manager; false when there is no sound manager.
inline bool PlayEffect(const std::string& channelName) {
  auto* sound = GameManager::SoundManager::Instance();
  if (sound == nullptr) return false;
  sound->PlayEffect(channelName, false);
  return true;
}

// The registered kind name of a component ("" for kinds content cannot name).
inline std::string KindOf(const engine::Component& component) {
  const engine::ComponentType* type = engine::ComponentRegistry::Of(component);
  return type != nullptr ? type->name : std::string();
}

// Calls a listed operation (with an optional argument; null means "none").
inline bool Call(engine::Component* component, std::string_view operation,
                 const engine::Json& argument = {}) {
  if (component == nullptr) return false;
  return engine::ComponentRegistry::Call(*component, operation, argument);
}

// Sets a listed field from a JSON value; false when the kind has no such field or the value
// does not fit it.
inline bool SetField(engine::Component* component, const std::string& field,
                     const engine::Json& value) {
  if (component == nullptr) return false;
  const engine::ComponentType* type = engine::ComponentRegistry::Of(*component);
  if (type == nullptr || !type->read) return false;
  bool listed = false;
  for (const auto& f : type->fieldNames) listed = listed || f == field;
  if (!listed) return false;
  engine::Json in = engine::Json::object();
  in[field] = value;
  std::vector<std::string> errors;
  return type->read(*component, in, engine::ReadOptions{}, errors) && errors.empty();
}

// The first component of the object whose registered kind is `kind`.
inline engine::Component* FindKind(const engine::GameObject& object, std::string_view kind) {
  for (const auto& c : object.components()) {
    if (c == nullptr || c->destroyPending()) continue;
    if (KindOf(*c) == kind) return c.get();
  }
  return nullptr;
}

}  // namespace zg::_02_Scripts::Enemies::Link

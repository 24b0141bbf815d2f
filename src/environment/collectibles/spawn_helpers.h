// Placing a template's copy at a point with the template's own rotation.
#pragma once

#include <string>

#include "platform/core/assets.h"
#include "platform/core/math.h"
#include "platform/core/reflect.h"
#include "platform/core/scene_loader.h"

namespace zg::_02_Scripts::Collectibles::Spawn {

// The rotation of a template's root as its file gives it (identity when it gives none).
inline engine::Quaternion TemplateRotation(const engine::ObjectTemplate& source) {
  const engine::Json& objects = source.description.contains("objects")
                                    ? source.description["objects"]
                                    : engine::Json::array();
  if (!objects.is_array() || objects.empty() || !objects[0].is_object()) {
    return engine::IdentityRotation();
  }
  auto it = objects[0].find("rotation");
  if (it == objects[0].end()) return engine::IdentityRotation();
  engine::ReadOptions opt;
  std::string err;
  if (it->is_object() && it->contains("w")) {
    engine::Quaternion q = engine::IdentityRotation();
    return engine::JsonCodec<engine::Quaternion>::Read(*it, q, opt, err)
               ? q
               : engine::IdentityRotation();
  }
  engine::Vector3 euler{0.0f};
  return engine::JsonCodec<engine::Vector3>::Read(*it, euler, opt, err)
             ? engine::EulerDegrees(euler)
             : engine::IdentityRotation();
}

// A copy of the template at position with the template's own rotation; null when the template
// is not set or cannot be made (the engine logs why).
inline engine::GameObject* SpawnAt(const engine::TemplateRef& source,
                                   const engine::Vector3& position) {
  const engine::ObjectTemplate* t = source.get();
  if (t == nullptr) return nullptr;
  return engine::Instantiate(*t, position, TemplateRotation(*t));
}

}  // namespace zg::_02_Scripts::Collectibles::Spawn

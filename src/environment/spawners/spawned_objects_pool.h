// SpawnedObjectsPool: one pool of a Spawner. objectsList holds the pooled objects (all children
// of objectsParent when the list is left empty); spawnedObjectScripts holds their SpawnedObject,
// index by index (filled from the objects when left empty; an entry may be empty). An object is
// free while it is inactive.
#pragma once

#include <vector>

#include "environment/spawners/spawned_object.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"

namespace zg::_02_Scripts::General {

struct SpawnedObjectsPool {
  engine::Ref<engine::Transform> objectsParent;
  std::vector<engine::Ref<engine::GameObject>> objectsList;
  std::vector<engine::Ref<Environment::SpawnedObject>> spawnedObjectScripts;

  template <class F>
  static void Reflect(F& f) {
    f.Field("objectsParent", &SpawnedObjectsPool::objectsParent);
    f.Field("objectsList", &SpawnedObjectsPool::objectsList);
    f.Field("spawnedObjectScripts", &SpawnedObjectsPool::spawnedObjectScripts);
  }
};

}  // namespace zg::_02_Scripts::General

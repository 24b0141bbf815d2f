// Interfaces through which the enemies' movers reach pieces of the environment, which sits
// above them in the layers (src/layers.txt): the environment's components implement them, and
// the movers find them on an object (GetComponent works with an interface) or hold them as an
// engine::InterfaceRef that content sets with the component's id.
//
//   ISpawnedParent        a pooled object that is told when one of its parts has gone
//                         (SpawnedObject)
//   IColliderNotifier     tells the zones around a vanished body that it has left them
//                         (NotifyColliders)
//   ITriggerEnterEvents   forwards the trigger entries of its object (ColliderEventsBehaviour)
#pragma once

#include <functional>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace zg::_02_Scripts::Environment {

class ISpawnedParent {
 public:
  // `child` (one of the object's parts) has been deactivated or has broken.
  virtual void NotifyChildInactive(engine::GameObject& child) = 0;

 protected:
  ~ISpawnedParent() = default;
};

class IColliderNotifier {
 public:
  // `collider` has left every zone around this object; `collision` may be null.
  virtual void Notify(engine::Collider* collider, engine::Collision* collision) = 0;

 protected:
  ~IColliderNotifier() = default;
};

}  // namespace zg::_02_Scripts::Environment

namespace zg::_02_Scripts::General {

class ITriggerEnterEvents {
 public:
  using Handler = std::function<void(engine::Collider&)>;
  // Adds a handler called with the other collider of each trigger entry; returns its id.
  virtual int Subscribe(const Handler& handler) = 0;
  // Removes the handler with that id; an unknown id changes nothing.
  virtual void Unsubscribe(int id) = 0;

 protected:
  ~ITriggerEnterEvents() = default;
};

}  // namespace zg::_02_Scripts::General

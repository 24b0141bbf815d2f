// DetectCollision: watches a zone (a spawn point, a switch) for occupants. A trigger contact
// with a collider whose object has one of collidedTag's tags marks the zone `collided` and is
// counted; its end (or NotifyCollisionEnded, told by NotifyColliders when a body vanished
// without leaving) forgets it, and once no occupant is left the zone is clear again. With
// hasResult, resultObject is shown the first time the zone is clear while the spawner has
// ended (Spawner::SpawningEnded), checked whenever the zone becomes clear.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/physics/collider.h"

namespace zg::_02_Scripts::Environment {

class Spawner;

class DetectCollision : public engine::Component {
 public:
  std::vector<std::string> collidedTag;
  bool collided = false;
  bool hasResult = false;
  engine::Ref<Spawner> spawner;
  engine::Ref<engine::GameObject> resultObject;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // `collider` has left the zone.
  void NotifyCollisionEnded(engine::Collider& collider);

  std::size_t occupants() const { return collidersConsidered.size(); }

  template <class F>
  static void Reflect(F& f) {
    f.Field("collidedTag", &DetectCollision::collidedTag);
    f.Field("collided", &DetectCollision::collided);
    f.Field("hasResult", &DetectCollision::hasResult);
    f.Field("spawner", &DetectCollision::spawner);
    f.Field("resultObject", &DetectCollision::resultObject);
  }

 private:
  bool Considered(const engine::Collider& other) const;
  void EvaluateResult();

  std::vector<engine::Ref<engine::Collider>> collidersConsidered;
};

}  // namespace zg::_02_Scripts::Environment

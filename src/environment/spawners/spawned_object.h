// SpawnedObject: the root of an object a Spawner hands out again and again. Each time it is
// enabled it switches on childrenToActivate (the parts that switched themselves off last
// time). Its parts report when they go (NotifyChildInactive: a crate that broke, a bone that
// blinked away through DestroyOnTime); once every object of `children` has reported, the root
// switches itself off and so returns to its pool, and the count starts afresh. It also passes
// the spawner's configuration on: the level event of a flying bone copy (boneUiScript), the
// push of an on-axis mover (onAxisScript) and the reset of broken pieces (movableScript).
#pragma once

#include <vector>

#include "common/enums.h"
#include "enemies/movable_spawned_object.h"
#include "environment/collectibles/collect_bone_ui.h"
#include "environment/movable/movable_on_axis.h"
#include "pieces/piece_links.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"

namespace zg::_02_Scripts::Environment {

class SpawnedObject : public engine::Component, public ISpawnedParent {
 public:
  std::vector<engine::Ref<engine::GameObject>> children;
  std::vector<engine::Ref<engine::GameObject>> childrenToActivate;
  engine::Ref<Enemies::MovableSpawnedObject> movableScript;
  engine::Ref<MovableObjects::MovableOnAxis> onAxisScript;
  engine::Ref<Collectibles::BonesBehaviour::CollectBoneUI> boneUiScript;

  void OnEnable() override;

  // A part has gone; ignored unless it is one of `children` not yet counted.
  void NotifyChildInactive(engine::GameObject& child) override;
  void SetBoneEvent(General::EventLevel eventLevel, int value);
  void ConfigureMoveOnAxis(float moveForce, float maxSpeed, float totalLife);
  void ResetPiecesPos();

  std::size_t inactiveChildren() const { return _inactiveChildren.size(); }

  template <class F>
  static void Reflect(F& f) {
    f.Field("children", &SpawnedObject::children);
    f.Field("childrenToActivate", &SpawnedObject::childrenToActivate);
    f.Field("movableScript", &SpawnedObject::movableScript);
    f.Field("onAxisScript", &SpawnedObject::onAxisScript);
    f.Field("boneUiScript", &SpawnedObject::boneUiScript);
    f.Method("ResetPiecesPos", &SpawnedObject::ResetPiecesPos);
  }

 private:
  std::vector<engine::Ref<engine::GameObject>> _inactiveChildren;
};

}  // namespace zg::_02_Scripts::Environment

// SpawnOnJump: a level-design aid of the runner scenes that leaves markers along the runner
// dog's jumps. On each frame in which "Jump" goes down, a copy of objectToSpawn is placed at this
// component's position (no rotation) under capsuleParent; and on every frame in which the runner
// player is in the air, a copy of jumpIndicador is placed the same way under jumpParent.
//
// The runner player tells it whether it stands on ground through RunnerGrounded (set by the
// runner dog when it wakes, cleared when it goes); without a runner player there are no air
// markers. A missing template places nothing.
#pragma once

#include <functional>

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"

namespace zg::_02_Scripts::Player {

class SpawnOnJump : public engine::Component {
 public:
  engine::TemplateRef objectToSpawn;             // scene: the marker of a jump press
  engine::TemplateRef jumpIndicador;             // scene: the marker of a frame in the air
  engine::Ref<engine::Transform> capsuleParent;  // scene: where the press markers go
  engine::Ref<engine::Transform> jumpParent;     // scene: where the air markers go

  // Whether the runner player stands on ground; empty while there is none.
  static inline std::function<bool()> RunnerGrounded;

  void Update() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("objectToSpawn", &SpawnOnJump::objectToSpawn);
    f.Field("jumpIndicador", &SpawnOnJump::jumpIndicador);
    f.Field("capsuleParent", &SpawnOnJump::capsuleParent);
    f.Field("jumpParent", &SpawnOnJump::jumpParent);
  }

 private:
  void Place(const engine::TemplateRef& marker, engine::Transform* parent);
};

}  // namespace zg::_02_Scripts::Player

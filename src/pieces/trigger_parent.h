// Carries the dog on a moving platform. The platform's trigger collider covers its top; while
// one of `children` (the dog, added at start) stands in it, the child is parented to the
// platform, so it moves with it, and it is detached again when it leaves. The dog keeps its
// own steering: physics lends it the platform's displacement for each step (docs/physics.md).
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace zg::_02_Scripts::EventDriven {

class TriggerParent : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> children;  // the dog is added at start
  bool turnOff = false;    // carries nothing (until a SetParent while a child is on)
  bool isChildOn = false;  // a child stands on the platform
  float waitTime = 0.0f;   // seconds of contact before the child is attached
  float timeCounter = 0.0f;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // Makes the child (null: the first of `children`) a child of the platform; only while
  // isChildOn. Clears turnOff.
  void SetParent(engine::GameObject* child = nullptr);
  // Detaches the child (null: the first of `children`) to the top of the scene; nothing while
  // turnOff. A child tagged "Player" is put back at depth z = 0.
  void UnParent(engine::GameObject* child = nullptr);

  template <class F>
  static void Reflect(F& f) {
    f.Field("children", &TriggerParent::children);
    f.Field("turnOff", &TriggerParent::turnOff);
    f.Field("isChildOn", &TriggerParent::isChildOn);
    f.Field("waitTime", &TriggerParent::waitTime);
    f.Field("timeCounter", &TriggerParent::timeCounter);
  }

 private:
  // The entry of `children` that `other` belongs to, or null.
  engine::GameObject* ChildOf(const engine::Collider& other);
};

}  // namespace zg::_02_Scripts::EventDriven

// CollectBoneUI: the small flying copy a collectible spawns when it is picked up. As soon as it
// appears it looks for the counter (the object tagged targetTag) and flies there: about
// journeyLength / speed seconds on a path that bends in from +x (initialOffset, shrinking to 0)
// and straightens as it closes in, following the counter if it moves. On arrival it reports
// its level event `_value` times and goes away (deactivated with mustPersist, else destroyed).
// Without a counter it logs "<targetTag> tag not found", stays where it was made and reports
// nothing.
#pragma once

#include <string>

#include "common/enums.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/routine.h"
#include "platform/core/transform.h"

namespace zg::_02_Scripts::Collectibles::BonesBehaviour {

class CollectBoneUI : public engine::Component {
 public:
  using EventLevel = General::EventLevel;

  // The copy counts as arrived within this distance of the counter.
  static constexpr float kArrival = 0.05f;

  std::string targetTag = "UIBoneCount";
  float initialOffset = 15.0f;
  bool mustPersist = false;  // deactivate on arrival instead of being destroyed
  float speed = 2.0f;

  void OnEnable() override;

  void SetEvent(EventLevel eventLevel, int value) {
    _eventLevel = eventLevel;
    _value = value;
  }
  // Starts the flight to the counter.
  void MoveToUI();

  // State for other components and tests.
  bool flying() const { return _flying; }
  EventLevel eventLevel() const { return _eventLevel; }
  int eventValue() const { return _value; }
  engine::Transform* target() const { return _target.get(); }

  template <class F>
  static void Reflect(F& f) {
    f.Field("targetTag", &CollectBoneUI::targetTag);
    f.Field("initialOffset", &CollectBoneUI::initialOffset);
    f.Field("mustPersist", &CollectBoneUI::mustPersist);
    f.Field("speed", &CollectBoneUI::speed);
    f.Method("MoveToUI", &CollectBoneUI::MoveToUI);
  }

 private:
  engine::Routine Fly();
  void Arrive();

  engine::Ref<engine::Transform> _target;
  engine::Ref<engine::GameObject> bone;
  EventLevel _eventLevel = EventLevel::CollectCoin;
  int _value = 0;
  float journeyLength = 0.0f;
  engine::Vector3 _destiny{0.0f};
  engine::Vector3 _from{0.0f};
  bool _flying = false;
};

}  // namespace zg::_02_Scripts::Collectibles::BonesBehaviour

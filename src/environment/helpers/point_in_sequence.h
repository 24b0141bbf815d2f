// A marker on the path of a moving object (`target`). When the target reaches its trigger,
// the marker can stop it (`stop`: its movable halts, the dog riding it is let go, audioSource
// is silenced) and turn it around (`mustTurnAround`: its local rotation angles are negated, or
// set to targetEulerAngles with customEulerAngles), at once or waitTime seconds later.
// Without a target it takes the first child of its own parent.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"

namespace zg::_02_Scripts::Environment {

class PointInSequence : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  bool stop = false;
  engine::Ref<engine::AudioSource> audioSource;
  float waitTime = 0.0f;  // seconds before turning around
  bool customEulerAngles = false;
  engine::Vector3 targetEulerAngles{0.0f};  // degrees
  bool mustTurnAround = true;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("target", &PointInSequence::target);
    f.Field("stop", &PointInSequence::stop);
    f.Field("audioSource", &PointInSequence::audioSource);
    f.Field("waitTime", &PointInSequence::waitTime);
    f.Field("customEulerAngles", &PointInSequence::customEulerAngles);
    f.Field("targetEulerAngles", &PointInSequence::targetEulerAngles);
    f.Field("mustTurnAround", &PointInSequence::mustTurnAround);
  }

 private:
  void NegateTargetAngles();
  engine::Routine TurnAroundAfterWait();
};

}  // namespace zg::_02_Scripts::Environment

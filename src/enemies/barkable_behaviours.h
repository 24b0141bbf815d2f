// The reactions to a bark. Each one ends, with cancelAlert, by switching its alert signs off.
//
//   KnockableEnemyBarkableBehaviour  knocks its enemy out (KnockableEnemy::KnockOut)
//   BirdBarkableBehaviour            the bird screams at once; timeToWait seconds after its
//                                    animation flags were set it leaves on its attack flight
//   FallingTrunkBarkableBehaviour    cuts the ropes still in place (with their sounds) and lets
//                                    the trunk parts fall
//   WalkAwayBarkableBehaviour        the animal walks away: animation flags, colliders off;
//                                    without an animator it ignores barks altogether
//   MovingObjectBarkableBehaviour    stops a moving object, or starts it again (when it carries
//                                    the dog, only while the dog stands on it)
//
// The bird's flight (RageBirdBehaviour) is started by setting its `triggered`.
#pragma once

#include <vector>

#include "common/animator_vars_dictionary.h"
#include "enemies/abs_barkable.h"
#include "enemies/knockable_enemy.h"
#include "enemies/rage_bird_behaviour.h"
#include "pieces/abs_movable.h"
#include "pieces/trigger_parent.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/routine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "shell/bird_sfx.h"

namespace zg::_02_Scripts::Enemies::BarkBehaviour {

class KnockableEnemyBarkableBehaviour : public AbsBarkable {
 public:
  engine::Ref<KnockableEnemy> KnockOutScript;  // scene

  template <class F>
  static void Reflect(F& f) {
    AbsBarkable::Reflect(f);
    f.Field("KnockOutScript", &KnockableEnemyBarkableBehaviour::KnockOutScript);
  }

 protected:
  void ReactToBark() override;
};

class BirdBarkableBehaviour : public AbsBarkable {
 public:
  static constexpr const char* kMissingSoundEffects =
      "Sound Effects (the bird's BirdSFX) must be set";

  float timeToWait = 1.0f;  // seconds between the animation flags and the flight
  engine::Ref<engine::Animator> animator;
  std::vector<General::AnimatorVarsDictionary> animatorVariables;
  engine::Ref<BirdSFX> soundEffects;                 // required: the bird's sounds
  engine::Ref<RageBirdBehaviour> rageBirdBehaviour;  // the bird's flight

  void Start() override;

  // Stopped by a configuration error found at start.
  bool stoppedByError() const { return _stopped; }

  template <class F>
  static void Reflect(F& f) {
    AbsBarkable::Reflect(f);
    f.Field("timeToWait", &BirdBarkableBehaviour::timeToWait);
    f.Field("animator", &BirdBarkableBehaviour::animator);
    f.Field("animatorVariables", &BirdBarkableBehaviour::animatorVariables);
    f.Field("soundEffects", &BirdBarkableBehaviour::soundEffects);
    f.Field("rageBirdBehaviour", &BirdBarkableBehaviour::rageBirdBehaviour);
  }

 protected:
  void ReactToBark() override;

 private:
  engine::Routine LaunchBird();
  bool _stopped = false;
};

class FallingTrunkBarkableBehaviour : public AbsBarkable {
 public:
  std::vector<engine::Ref<engine::GameObject>> toDisable;     // the ropes
  std::vector<engine::Ref<engine::Rigidbody>> toUnKinematic;  // the trunk parts
  bool hasRopeEffect = false;                                 // "BarkToDropTrunkRope" per rope cut
  bool hasFallEffect = false;  // "BarkToDropTrunkLateralFall" fallDelayTime after each cut
  float fallDelayTime = 0.5f;

  template <class F>
  static void Reflect(F& f) {
    AbsBarkable::Reflect(f);
    f.Field("toDisable", &FallingTrunkBarkableBehaviour::toDisable);
    f.Field("toUnKinematic", &FallingTrunkBarkableBehaviour::toUnKinematic);
    f.Field("hasRopeEffect", &FallingTrunkBarkableBehaviour::hasRopeEffect);
    f.Field("hasFallEffect", &FallingTrunkBarkableBehaviour::hasFallEffect);
    f.Field("fallDelayTime", &FallingTrunkBarkableBehaviour::fallDelayTime);
  }

 protected:
  void ReactToBark() override;

 private:
  engine::Routine FallEffectAfter(float seconds);
};

class WalkAwayBarkableBehaviour : public AbsBarkable {
 public:
  engine::Ref<engine::Animator> animator;
  std::vector<General::AnimatorVarsDictionary> animatorVariables;
  std::vector<engine::Ref<engine::Collider>> collidersToDisable;

  template <class F>
  static void Reflect(F& f) {
    AbsBarkable::Reflect(f);
    f.Field("animator", &WalkAwayBarkableBehaviour::animator);
    f.Field("animatorVariables", &WalkAwayBarkableBehaviour::animatorVariables);
    f.Field("collidersToDisable", &WalkAwayBarkableBehaviour::collidersToDisable);
  }

 protected:
  void ReactToBark() override;
};

class MovingObjectBarkableBehaviour : public AbsBarkable {
 public:
  bool stopMovement = false;  // true: a bark stops the object; false: a bark starts it
  engine::Ref<EventDriven::TriggerParent> parentScript;  // carries the dog on the platform
  engine::Ref<Environment::MovableObjects::AbsMovable> movingObjectScript;
  bool triggersParent = true;  // start only while the dog stands on the platform

  template <class F>
  static void Reflect(F& f) {
    AbsBarkable::Reflect(f);
    f.Field("stopMovement", &MovingObjectBarkableBehaviour::stopMovement);
    f.Field("parentScript", &MovingObjectBarkableBehaviour::parentScript);
    f.Field("movingObjectScript", &MovingObjectBarkableBehaviour::movingObjectScript);
    f.Field("triggersParent", &MovingObjectBarkableBehaviour::triggersParent);
  }

 protected:
  void ReactToBark() override;
};

}  // namespace zg::_02_Scripts::Enemies::BarkBehaviour

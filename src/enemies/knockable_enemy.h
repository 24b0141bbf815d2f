// KnockableEnemy: an enemy that a bark (KnockableEnemyBarkableBehaviour) or a tagged contact
// (KnockOutOnEvent, for instance a crate falling on it) knocks out for timeStopped seconds.
//
// A knock-out applies KOAnimVars, plays the knocked-out particles and the hit clip, shows the
// circling stars (their particles drifting slightly upward) and switches off what hurts: a
// carnivorous enemy stops its intermittent attack cycle and swaps its awake colliders for its
// asleep ones; a moving enemy stops its movement. With timeStopped above 0 the stars start to
// fall after fallAnticipation x timeStopped and the enemy revives after timeStopped, undoing
// each step (the revive clip plays and an intermittent cycle restarts from its beginning).
// With timeStopped 0 or less the enemy stays knocked out for good.
//
// Each KnockOut() schedules its own stars fall and revival, and nothing cancels them: a second
// knock-out one second into the first revives at the first one's time and runs the revival
// steps once more a second later. The routines belong to this component, so an enemy whose
// object is deactivated or destroyed while knocked out does not revive.
//
// The intermittent cycle (IntermittentActivation) is linked through IAttackCycle.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/animator_vars_dictionary.h"
#include "common/enums.h"
#include "enemies/i_attack_cycle.h"
#include "pieces/abs_movable.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/routine.h"
#include "platform/physics/collider.h"
#include "platform/rendering/particles.h"

namespace zg::_02_Scripts::General {

// What a knock-out switches off.
enum class EnemyType : std::int32_t {
  Carnivorous = 0,  // its harmful colliders and its attack cycle
  Moving = 1,       // its movement
};

}  // namespace zg::_02_Scripts::General

namespace zg::_02_Scripts::Enemies::BarkBehaviour {

class KnockableEnemy : public engine::Component {
 public:
  using EnemyType = General::EnemyType;

  // The gravity modifiers of the stars' particles: floating while knocked out, then falling.
  static constexpr float kStarsFloatGravity = -0.1f;
  static constexpr float kStarsFallGravity = 1.0f;

  // Fields in declaration order; "scene" fields are set by the template or the scene.
  EnemyType type = EnemyType::Carnivorous;
  float timeStopped = 2.0f;  // seconds knocked out; 0 or less: for ever
  std::vector<engine::Ref<engine::ParticleSystem>> knockedOutParticles;
  engine::Ref<engine::GameObject> knockedOutStars;  // scene: the circling stars
  float fallAnticipation = 0.75f;                   // fraction of timeStopped before the stars fall
  engine::Ref<engine::Animator> animator;           // scene
  std::vector<General::AnimatorVarsDictionary> KOAnimVars;     // scene: applied at knock-out
  std::vector<General::AnimatorVarsDictionary> UnKOAnimVars;   // scene: applied at revival
  engine::Ref<engine::AudioSource> audioSource;                // taken at start from this object
  engine::AudioClipPtr hitClip;                                // scene: played at knock-out
  engine::AudioClipPtr reviveClip;                             // scene: played at revival
  std::vector<engine::Ref<engine::Collider>> awakeColliders;   // scene: on while awake
  std::vector<engine::Ref<engine::Collider>> asleepColliders;  // scene: on while knocked out
  engine::InterfaceRef<Enemies::IAttackCycle> intermittentScript;  // optional: the attack cycle
  engine::Ref<Environment::MovableObjects::AbsMovable> movingEnemyScript;  // optional: movement

  void Start() override;

  // Starts a knock-out cycle.
  void KnockOut();

  // Knocked out by the last knock-out or revival step (for other components and tests).
  bool isKnockedOut() const { return _knockedOut; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("type", &KnockableEnemy::type);
    f.Field("timeStopped", &KnockableEnemy::timeStopped);
    f.Field("knockedOutParticles", &KnockableEnemy::knockedOutParticles);
    f.Field("knockedOutStars", &KnockableEnemy::knockedOutStars);
    f.Field("fallAnticipation", &KnockableEnemy::fallAnticipation);
    f.Field("animator", &KnockableEnemy::animator);
    f.Field("KOAnimVars", &KnockableEnemy::KOAnimVars);
    f.Field("UnKOAnimVars", &KnockableEnemy::UnKOAnimVars);
    f.Field("hitClip", &KnockableEnemy::hitClip);
    f.Field("reviveClip", &KnockableEnemy::reviveClip);
    f.Field("awakeColliders", &KnockableEnemy::awakeColliders);
    f.Field("asleepColliders", &KnockableEnemy::asleepColliders);
    f.Field("intermittentScript", &KnockableEnemy::intermittentScript);
    f.Field("movingEnemyScript", &KnockableEnemy::movingEnemyScript);
    f.Method("KnockOut", &KnockableEnemy::KnockOut);
  }

 private:
  void Modify(bool knockedOut);
  void Execute(bool knockedOut);
  void Revive();
  void SetStarsGravity(float modifier);
  engine::Routine StarsFallAfter(float seconds);
  engine::Routine ReviveAfter(float seconds);

  bool hasAnimator = false;
  bool hasKnockedParticles = false;
  bool hasAudio = false;
  bool hasKnockStarsParticles = false;
  engine::Ref<engine::ParticleSystem> knockedOutStarsParticles;
  bool isIntermittent = false;
  bool enemyMoves = false;
  bool _knockedOut = false;
};

// Knocks an enemy out when a contact with an object of one of the tags begins or ends: a trigger
// contact (the other collider's tag) or a solid collision (the other body's object's tag),
// as detectionType (OnEnter, OnExit) and triggerType (Trigger, Collision) choose. Every other
// combination, and an empty tag list, never fires.
class KnockOutOnEvent : public engine::Component {
 public:
  engine::Ref<KnockableEnemy> KOScript;  // scene: the enemy to knock out
  General::DetectionType detectionType = General::DetectionType::OnEnter;       // scene
  General::EventTriggerType triggerType = General::EventTriggerType::Enabling;  // scene
  std::vector<std::string> tagsToConsider;                                      // scene

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnCollisionEnter(engine::Collision& collision) override;
  void OnCollisionExit(engine::Collision& collision) override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("KOScript", &KnockOutOnEvent::KOScript);
    f.Field("detectionType", &KnockOutOnEvent::detectionType);
    f.Field("triggerType", &KnockOutOnEvent::triggerType);
    f.Field("tagsToConsider", &KnockOutOnEvent::tagsToConsider);
  }

 private:
  void Fire(General::DetectionType moment, General::EventTriggerType kind, const std::string& tag);
};

}  // namespace zg::_02_Scripts::Enemies::BarkBehaviour

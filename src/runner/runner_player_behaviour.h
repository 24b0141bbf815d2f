// The runner's dog: it runs to the right by itself at maxVelocity and its one control is the
// "Jump" button, taken only on the ground. It rises under normal gravity and falls under three
// times gravity, never faster than 10 units a second. One live instance; a second destroys
// itself at creation.
#pragma once

#include <string>

#include "environment/collectibles/i_magnet_target.h"
#include "platform/animation/animator.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"

namespace zg::_02_Scripts::Runner {

class RunnerPlayerBehaviour : public engine::Component, public Collectibles::IMagnetTarget {
 public:
  bool mustRun = false;
  engine::Ref<engine::Transform> innerDog;
  engine::TemplateRef jumpPath;  // optional marker dropped on every airborne step
  engine::Ref<engine::Transform> centerOfGravity;
  bool collided = false;
  float maxVelocity = 5.0f;
  float maxTimeNotGrounded = 2.0f;  // seconds in one go in the air before endCollisionObject
  engine::Ref<engine::GameObject> endCollisionObject;
  float jumpVelocity = 6.8f;
  float lowJumpMultiplier = 2.0f;
  bool jump = false;
  engine::Ref<engine::Animator> animator;
  float groundRadius = 0.3f;
  int groundedLayer = 0;  // layer mask of the ground
  float limitVelocity = -10.0f;
  std::string movementState = "Movement_Blend";  // the state ResetMovement plays
  // Development: jump by itself before a gap or an obstacle that would end the run (also set by
  // the preference "devRunnerAutoJump").
  bool autoJump = false;

  static RunnerPlayerBehaviour* Instance() { return instance_.get(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // Stops the dog and puts its animation back to running.
  void ResetMovement();
  bool GetGrounded() const { return grounded; }
  // Seconds the dog has been in the air without a break (0 on the ground).
  float airTime() const { return _notGroundedCount; }
  // Jumps the player asked for with the Jump button since the dog was made (not the
  // development switch's own jumps).
  int playerJumps() const { return playerJumps_; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("mustRun", &RunnerPlayerBehaviour::mustRun);
    f.Field("innerDog", &RunnerPlayerBehaviour::innerDog);
    f.Field("jumpPath", &RunnerPlayerBehaviour::jumpPath);
    f.Field("centerOfGravity", &RunnerPlayerBehaviour::centerOfGravity);
    f.Field("maxVelocity", &RunnerPlayerBehaviour::maxVelocity);
    f.Field("maxTimeNotGrounded", &RunnerPlayerBehaviour::maxTimeNotGrounded);
    f.Field("endCollisionObject", &RunnerPlayerBehaviour::endCollisionObject);
    f.Field("jumpVelocity", &RunnerPlayerBehaviour::jumpVelocity);
    f.Field("lowJumpMultiplier", &RunnerPlayerBehaviour::lowJumpMultiplier);
    f.Field("animator", &RunnerPlayerBehaviour::animator);
    f.Field("groundRadius", &RunnerPlayerBehaviour::groundRadius);
    f.Field("groundedLayer", &RunnerPlayerBehaviour::groundedLayer);
    f.Field("limitVelocity", &RunnerPlayerBehaviour::limitVelocity);
    f.Field("movementState", &RunnerPlayerBehaviour::movementState);
    f.Field("autoJump", &RunnerPlayerBehaviour::autoJump);
    f.Method("ResetMovement", &RunnerPlayerBehaviour::ResetMovement);
  }

 protected:
  bool grounded = false;

 private:
  void SetBool(const char* name, bool value);
  void SetFloat(const char* name, float value);
  // Whether a gap or a run-ending obstacle lies just ahead (for autoJump).
  bool DangerAhead() const;

  static inline engine::Ref<RunnerPlayerBehaviour> instance_;
  engine::Ref<engine::Rigidbody> _rb;
  bool hasJumpPath = false;
  float _notGroundedCount = 0.0f;
  int playerJumps_ = 0;
};

}  // namespace zg::_02_Scripts::Runner

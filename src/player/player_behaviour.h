// PlayerBehaviour: the dog's movement. It reads the horizontal steering (IControllerInput) and
// the virtual button "Jump", runs left and right at `velocity`, jumps and double-jumps, adds
// extra gravity on the way down and when the jump button is let go early, caps the vertical
// speed, tests whether the dog stands on ground, plays the landing and jump sounds and drives
// the dog's animation parameters. A side trigger (PlatformCollisionDetection) tells it when the
// dog runs into a wall, and a bump animation ("hit") shows while the dog pushes against it
// without moving.
//
// There is one dog per scene: PlayerBehaviour::Instance() is the live one; a second dog removes
// itself at creation, and a destroyed dog counts as absent.
//
// Work happens at three moments: input, the ground test and the animation parameters on each
// frame (Update); running, jumping, the trampoline launch and the speed caps on each physics
// step (FixedUpdate); the side trigger's contacts when they begin and end.
//
// The dog's root is not turned: world x is the running axis, so the side trigger is moved along
// its local x to the facing side, and the model child (innerDog) is turned about y to face
// left or right.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/rendering/particles.h"
#include "player/i_controller_input.h"

namespace zg::_02_Scripts::Player {

class PlayerBehaviour : public engine::Component {
 public:
  // Animation parameter ids, computed once.
  static inline const int Running = engine::Animator::StringToHash("running");
  static inline const int Idle = engine::Animator::StringToHash("idle");
  static inline const int Grounded = engine::Animator::StringToHash("grounded");
  static inline const int Hit = engine::Animator::StringToHash("hit");  // bump into a wall
  static inline const int StunnedL = engine::Animator::StringToHash("stunned_L");
  static inline const int StunnedR = engine::Animator::StringToHash("stunned_R");
  static inline const int Jump = engine::Animator::StringToHash("jump");
  static inline const int Sniffing = engine::Animator::StringToHash("sniffing");
  static inline const int Bark = engine::Animator::StringToHash("bark");
  static inline const int VerticalVelocity = engine::Animator::StringToHash("vertical_velocity");
  static inline const int HorizontalVelocity =
      engine::Animator::StringToHash("horizontal_velocity");

  // The live dog, or null.
  static PlayerBehaviour* Instance() { return instance_.get(); }

  // Fields in declaration order; "scene" fields are set by the template or the scene.
  engine::Vector3 _currentPos{0.0f};       // position at the last physics step
  float _deltaPos = 0.0f;                  // distance between the two wall-bump samples
  engine::Vector3 _firstFramePos{0.0f};    // first position sample
  int _frameCount = 0;                     // physics steps since the last sample
  int _framePos = 0;                       // which sample is taken next (0: second, 1: first)
  bool _automove = false;                  // run right on its own, ignoring input
  engine::Vector3 _initPos{0.0f};          // position at creation: respawn point by default
  bool _measureDistance = false;           // the wall-bump sampling is running
  engine::Ref<engine::Rigidbody> _rb;      // the dog's physics body
  engine::Vector3 _secondFramePos{0.0f};   // second position sample
  float _staminaLevel = 4.0f;              // kept for SetStaminaLevel/GetStaminaLevel
  int _velocityModifierId = 0;             // id of the object changing the run speed
  engine::Ref<engine::Animator> animator;  // scene
  engine::Ref<engine::Transform> centerOfGravity;  // scene: centre of the ground test sphere
  // Control-change listener (key, shown); stored by SetChangeControlAction, never called here.
  std::function<void(const std::string&, bool)> changeControls;
  engine::Ref<engine::BoxCollider> checkPlatformOnSideCollider;  // scene: the side trigger
  bool collidingPlatformOnSide = false;                          // the side trigger touches a wall
  std::shared_ptr<IControllerInput> controller;                  // the steering source
  std::string controlMode;                                       // "Buttons" or "Joystick"
  std::string defaultControllerMode = "Buttons";       // scene: scheme without the preference
  int direction = 1;                                   // facing: 1 right, -1 left
  engine::Ref<engine::Collider> dogCollider;           // the dog's own collider, taken at start
  bool doubleJumpAllowed = false;                      // scene
  engine::Ref<engine::GameObject> endCollisionObject;  // scene: on after too long in the air
  float fallMultiplier = 1.5f;                         // scene: extra gravity rising without "Jump"
  std::function<void(const std::string&)> feedBackEvents;  // tutorial hint listener
  int framesBetweenPos = 30;                               // scene: physics steps between samples
  bool freezeJump = false;                                 // jumping is blocked
  bool freezeMovement = false;                             // running is blocked
  bool frozen = false;                         // scene: all input and movement are blocked
  engine::Ref<engine::ParticleSystem> fxJump;  // scene: played on a double jump
  bool grounded = false;                       // the dog stands on ground
  int groundedLayer = 0;                       // scene: layer mask of ground
  float groundRadius = 0.3f;                   // scene: radius of the ground test sphere
  engine::Ref<engine::Transform> innerDog;     // scene: the model, turned to face its direction
  bool inTrampoline = false;                   // the dog is on a trampoline
  bool isDoubleJumpTutorialEnabled = false;    // send "HideDoubleJump" on a double jump
  bool isImmune = false;                       // collisions between layers 9 and 12 are off
  bool isJumpTutorialEnabled = false;          // send "HideJump" on a ground jump
  bool isRunning = false;                      // the dog runs on input
  bool jump = false;                           // a jump is requested for the next physics step
  int jumpCount = 0;                           // 0 before, 1 after the double jump
  float jumpVelocity = 6.8f;                   // scene: upward speed set by a jump
  float leftAngle = 180.0f;                    // scene: model yaw facing left (degrees)
  float limitVelocity = -10.0f;                // scene: lowest vertical speed (fall cap)
  float limitUpVelocity = 10.0f;               // scene: highest vertical speed (rise cap)
  float lowJumpMultiplier = 2.0f;              // scene: extra gravity while falling
  float maxTimeNotGrounded = 2.0f;             // scene: air seconds before endCollisionObject
  bool mustTrampolineJump = false;             // launch with trampolineVelocity next step
  float _notGroundedCount = 0.0f;              // accumulated time in the air
  float rbSpeed = 0.0f;                        // horizontal speed seen on the last frame
  float rightAngle = 0.0f;                     // scene: model yaw facing right (degrees)
  float trampolineVelocity = 0.0f;             // launch speed of a trampoline jump
  float velocity = 0.0f;                       // scene: running speed at full input
  int waterLayer = 0;                          // scene: layer mask of water (landing sound)

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // Chooses the steering source from the preference "typeControl" (modeName as its default).
  void SetControlMode(const std::string& modeName);
  // Called by the side trigger when a wall contact begins (true) or ends (false).
  void SetCollisionStatus(bool value);
  // Puts the dog back at resetTransform's position, or where it was created when null.
  void ResetPlayer(engine::Transform* resetTransform = nullptr);
  // Stops the dog where it is: no velocity, no pending jump or trampoline launch, standing.
  void ResetMovement();
  void SetAutoMovment();
  void Freeze();
  void UnFreeze();
  void FreezeMovement();
  void UnFreezeMovement();
  void FreezeJump();
  void UnFreezeJump();
  // Trampoline hook: launch upwards with launchVelocity at the next physics step.
  void TrampolineJump(float launchVelocity);

  bool GetIsGrounded() const { return grounded; }
  bool GetGrounded() const { return grounded; }
  engine::Rigidbody* GetRigidbody() const { return _rb.get(); }
  IControllerInput* GetController() const { return controller.get(); }
  void SetStaminaLevel(float level) { _staminaLevel = level; }
  float GetStaminaLevel() const { return _staminaLevel; }
  void NotifyVelocityChange(int id) { _velocityModifierId = id; }
  int GetVelocityModifier() const { return _velocityModifierId; }
  void SetChangeControlAction(std::function<void(const std::string&, bool)> action) {
    changeControls = std::move(action);
  }

  template <class F>
  static void Reflect(F& f) {
    f.Field("_automove", &PlayerBehaviour::_automove);
    f.Field("animator", &PlayerBehaviour::animator);
    f.Field("centerOfGravity", &PlayerBehaviour::centerOfGravity);
    f.Field("checkPlatformOnSideCollider", &PlayerBehaviour::checkPlatformOnSideCollider);
    f.Field("defaultControllerMode", &PlayerBehaviour::defaultControllerMode);
    f.Field("doubleJumpAllowed", &PlayerBehaviour::doubleJumpAllowed);
    f.Field("endCollisionObject", &PlayerBehaviour::endCollisionObject);
    f.Field("fallMultiplier", &PlayerBehaviour::fallMultiplier);
    f.Field("framesBetweenPos", &PlayerBehaviour::framesBetweenPos);
    f.Field("frozen", &PlayerBehaviour::frozen);
    f.Field("fxJump", &PlayerBehaviour::fxJump);
    f.Field("groundedLayer", &PlayerBehaviour::groundedLayer);
    f.Field("groundRadius", &PlayerBehaviour::groundRadius);
    f.Field("innerDog", &PlayerBehaviour::innerDog);
    f.Field("jumpVelocity", &PlayerBehaviour::jumpVelocity);
    f.Field("leftAngle", &PlayerBehaviour::leftAngle);
    f.Field("limitVelocity", &PlayerBehaviour::limitVelocity);
    f.Field("limitUpVelocity", &PlayerBehaviour::limitUpVelocity);
    f.Field("lowJumpMultiplier", &PlayerBehaviour::lowJumpMultiplier);
    f.Field("maxTimeNotGrounded", &PlayerBehaviour::maxTimeNotGrounded);
    f.Field("rightAngle", &PlayerBehaviour::rightAngle);
    f.Field("velocity", &PlayerBehaviour::velocity);
    f.Field("waterLayer", &PlayerBehaviour::waterLayer);
    f.Method("SetAutoMovment", &PlayerBehaviour::SetAutoMovment);
    f.Method("Freeze", &PlayerBehaviour::Freeze);
    f.Method("UnFreeze", &PlayerBehaviour::UnFreeze);
  }

 private:
  void StandModelUpright();
  void Run();
  void DoJump();
  bool SkillIsStarting() const;

  static inline engine::Ref<PlayerBehaviour> instance_;
};

// On the side trigger: tells the dog when a wall contact begins and ends.
class PlatformCollisionDetection : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace zg::_02_Scripts::Player

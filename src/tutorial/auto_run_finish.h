// AutoRunFinish: a dog that runs right on its own, without input (a stand-in runner for the
// end of the tutorial and for show). On every physics step it keeps the body running right at
// `velocity` (at most maxVelocity) while the horizontal speed is below maxSpeed, faces the
// model right and drives the running parameters of its animator; every frame it writes the
// vertical speed and, while measureDistance is set, samples positions every framesBetweenPos
// frames the way the dog's wall-bump test does.
//
// There is one per scene: Instance() is the live one; a second removes its own object at
// creation.
#pragma once

#include <string>

#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"

namespace zg {

class AutoRunFinish : public engine::Component {
 public:
  static inline const int Running = engine::Animator::StringToHash("running");
  static inline const int Idle = engine::Animator::StringToHash("idle");
  static inline const int Grounded = engine::Animator::StringToHash("grounded");
  static inline const int Hit = engine::Animator::StringToHash("hit");
  static inline const int StunnedL = engine::Animator::StringToHash("stunned_L");
  static inline const int StunnedR = engine::Animator::StringToHash("stunned_R");
  static inline const int Jump = engine::Animator::StringToHash("jump");
  static inline const int Sniffing = engine::Animator::StringToHash("sniffing");
  static inline const int Bark = engine::Animator::StringToHash("bark");
  static inline const int Damage = engine::Animator::StringToHash("damage");
  static inline const int HorizontalVelocity =
      engine::Animator::StringToHash("horizontal_velocity");
  static inline const int VerticalVelocity = engine::Animator::StringToHash("vertical_velocity");

  static AutoRunFinish* Instance() { return instance_.get(); }

  engine::Ref<engine::GameObject> sphere;  // scene
  bool mustRun = false;
  engine::Ref<engine::Transform> innerDog;  // scene: the model, turned to face right
  std::string defaultControllerMode = "Buttons";
  float maxSpeed = 3.0f;     // scene: no push at or above this horizontal speed
  float velocity = 3.0f;     // scene: running speed
  float maxVelocity = 5.0f;  // scene: cap of velocity
  engine::Vector3 _initPos{0.0f};
  engine::Ref<engine::Rigidbody> _rb;
  float leftAngle = 180.0f;                // scene: model yaw facing left (degrees)
  float rightAngle = 0.0f;                 // scene: model yaw facing right (degrees)
  engine::Ref<engine::Animator> animator;  // scene
  float groundRadius = 0.3f;               // scene
  int groundedLayer = 0;                   // scene: layer mask of ground
  bool grounded = false;
  float limitVelocity = -10.0f;  // scene: lowest vertical speed
  int direction = 1;
  bool isDoubleJumpTutorialEnabled = false;
  bool isRunning = false;
  std::string controlMode;
  bool measureDistance = false;  // the position sampling is running
  int framePos = 0;              // which sample is taken next (0: second, 1: first)
  engine::Vector3 firstFramePos{0.0f};
  engine::Vector3 secondFramePos{0.0f};
  float deltaPos = 0.0f;
  int framesBetweenPos = 60;  // scene: frames between samples
  int frameCount = 0;
  float staminaLevel = 4.0f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // Takes the physics body and the start position.
  virtual void Setup();
  // The per-frame work: the vertical speed parameter and the position sampling.
  virtual void MyUpdate();

  template <class F>
  static void Reflect(F& f) {
    f.Field("sphere", &AutoRunFinish::sphere);
    f.Field("innerDog", &AutoRunFinish::innerDog);
    f.Field("defaultControllerMode", &AutoRunFinish::defaultControllerMode);
    f.Field("maxSpeed", &AutoRunFinish::maxSpeed);
    f.Field("velocity", &AutoRunFinish::velocity);
    f.Field("maxVelocity", &AutoRunFinish::maxVelocity);
    f.Field("leftAngle", &AutoRunFinish::leftAngle);
    f.Field("rightAngle", &AutoRunFinish::rightAngle);
    f.Field("animator", &AutoRunFinish::animator);
    f.Field("groundRadius", &AutoRunFinish::groundRadius);
    f.Field("groundedLayer", &AutoRunFinish::groundedLayer);
    f.Field("limitVelocity", &AutoRunFinish::limitVelocity);
    f.Field("isDoubleJumpTutorialEnabled", &AutoRunFinish::isDoubleJumpTutorialEnabled);
    f.Field("measureDistance", &AutoRunFinish::measureDistance);
    f.Field("framesBetweenPos", &AutoRunFinish::framesBetweenPos);
    f.Field("staminaLevel", &AutoRunFinish::staminaLevel);
  }

 private:
  void Run();

  static inline engine::Ref<AutoRunFinish> instance_;
};

}  // namespace zg

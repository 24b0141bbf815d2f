// Knockable: what happens when something hurts the dog. A knock-out (KO) freezes the dog for a
// moment with a stunned animation and stars over its head, shakes the camera, costs one heart
// of the level (the level event EnergyDown) and makes the dog immune for a while, its skin
// blinking between the base and the immune material. A continue after a game over makes the
// dog immune again through SetImmune(true).
//
// Timeline of a knock-out with the defaults: frozen and stunned until 2 s (the stunned flags
// are cleared at 2 s and once more at 4 s), immune and blinking until 6 s.
#pragma once

#include <vector>

#include "common/animator_vars_dictionary.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera_rig.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/routine.h"
#include "platform/rendering/material.h"
#include "platform/rendering/particles.h"
#include "platform/rendering/renderer.h"

namespace zg::_02_Scripts::Player {

class Knockable : public engine::Component {
 public:
  // Animation parameter ids, computed once (the same parameters the movement clears).
  static inline const int StunnedL = engine::Animator::StringToHash("stunned_L");
  static inline const int StunnedR = engine::Animator::StringToHash("stunned_R");

  // Fields in declaration order; "scene" fields are set by the template or the scene.
  std::vector<engine::Ref<engine::ParticleSystem>> knockedOutParticles;  // scene
  std::vector<General::AnimatorVarsDictionary> KOAnimVars;    // scene: applied at a knock-out
  std::vector<General::AnimatorVarsDictionary> UnKOAnimVars;  // scene: kept for content, unused
  float timeStopped = 2.0f;                                   // scene: seconds the dog stays frozen
  float timeStunned = 4.0f;        // scene: seconds until the stunned flags are cleared
  float timeImmune = 6.0f;         // scene: seconds of immunity after a knock-out
  float timeImmuneRevival = 6.0f;  // scene: seconds of immunity after a continue
  engine::Ref<engine::GameObject> knockedOutStars;  // scene: stars over the knocked-out dog
  float disappearDuration = 1.0f;                   // scene: read by damage zones
  engine::MaterialPtr immuneMaterial;               // scene: skin material shown in the blink
  float timeForMaterialChange = 0.0f;               // scene: seconds between blink changes
  engine::Ref<engine::Renderer> sMeshRenderer;      // scene: the dog's skin
  bool immune = false;                              // scene: knock-outs are ignored
  engine::MaterialPtr baseMaterial;                 // the skin's normal material, taken at start
  int _i = 0;                                       // blink counter

  void Start() override;

  // Knocks the dog out; nothing while immune.
  void KO();
  // Starts (or restarts) the immune time and the blink: timeImmuneRevival when isRevival,
  // timeImmune otherwise.
  void SetImmune(bool isRevival);

  bool isImmune() const { return immune; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("knockedOutParticles", &Knockable::knockedOutParticles);
    f.Field("KOAnimVars", &Knockable::KOAnimVars);
    f.Field("UnKOAnimVars", &Knockable::UnKOAnimVars);
    f.Field("timeStopped", &Knockable::timeStopped);
    f.Field("timeStunned", &Knockable::timeStunned);
    f.Field("timeImmune", &Knockable::timeImmune);
    f.Field("timeImmuneRevival", &Knockable::timeImmuneRevival);
    f.Field("knockedOutStars", &Knockable::knockedOutStars);
    f.Field("disappearDuration", &Knockable::disappearDuration);
    f.Field("immuneMaterial", &Knockable::immuneMaterial);
    f.Field("timeForMaterialChange", &Knockable::timeForMaterialChange);
    f.Field("sMeshRenderer", &Knockable::sMeshRenderer);
    f.Field("immune", &Knockable::immune);
    f.Method("KO", &Knockable::KO);
    f.Method("SetImmune", &Knockable::SetImmune);
  }

 private:
  engine::Routine UnFreezeAfter(float seconds);
  engine::Routine ClearStunnedAfter(float seconds);
  engine::Routine ImmuneTimer(float seconds);
  engine::Routine Blink();
  void StartBlink();
  void StartImmuneTimer(float seconds);
  void SetStunned(bool left, bool right);

  engine::Coroutine _immuneRoutine;             // the running immune timer
  engine::Coroutine _blinkRoutine;              // the running blink routine
  engine::Ref<engine::Animator> _animator;      // the dog's, taken at start
  engine::Ref<engine::CameraRig> _shakeScript;  // the main camera's shake, if any
  bool _hasMeshRenderer = false;
  bool _hasStars = false;
  bool _hasShakeScript = false;
  bool _hasBaseMaterial = false;
  bool _hasImmuneMaterial = false;
};

}  // namespace zg::_02_Scripts::Player

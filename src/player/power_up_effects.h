// What the invincibility and velocity power-ups' effect objects do while they are switched on
// (the magnet's effect is a trigger sphere tagged "BoneMagnetEffect" that the collectibles
// answer by flying to the dog).
//
// DogShield: while one is enabled the dog cannot be hurt. Knock-outs are ignored, the level
// takes no heart or energy for hits, and a damaging pit (a Respawn zone that costs a heart)
// bounces the dog up and out instead of sending it back, so it gets across: the bounce is faster
// than the dog's usual rise cap (limitUpVelocity), which the shield lifts while it is on.
//
// DogSpeedBoost: while enabled, the dog runs `factor` times as fast.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace zg::_02_Scripts::Player {

class DogShield : public engine::Component {
 public:
  float bounceSpeed = 18.0f;  // upward speed given to the dog by a damaging pit

  // Whether a shield is switched on (on any object: there is one dog).
  static bool IsShielded();
  // The bounce speed of the live shield; 0 without one.
  static float ActiveBounceSpeed();

  void OnEnable() override;
  void OnDisable() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("bounceSpeed", &DogShield::bounceSpeed);
  }

 private:
  float previousRiseCap_ = 0.0f;
  bool liftedCap_ = false;
};

class DogSpeedBoost : public engine::Component {
 public:
  float factor = 1.5f;  // times the dog's running speed

  void OnEnable() override;
  void OnDisable() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("factor", &DogSpeedBoost::factor);
  }

 private:
  bool applied_ = false;
  float appliedFactor_ = 1.0f;
};

}  // namespace zg::_02_Scripts::Player

// A current or wind area: inside it the dog's run speed rises step by step towards
// increaseMultiplier x its base speed one way and falls towards decreaseMultiplier x the base
// the other way (left is the fast way, right the slow one; inverseDirection swaps them).
// Leaving restores the base speed. The zone claims the dog's velocity-modifier id while the
// dog is inside, so two such zones never act on the dog at once.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "player/player_behaviour.h"

namespace zg::_02_Scripts::Environment {

class ChangeSpeedOverTime : public engine::Component {
 public:
  bool inverseDirection = false;
  float increaseMultiplier = 1.5f;
  float decreaseMultiplier = 0.5f;
  float increaseStep = 1.25f;
  float decreaseStep = 0.25f;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDisable() override;

  bool isPlayerInside() const { return _isPlayerInside; }
  float targetSpeedGoingRight() const { return _targetSpeedGoingRight; }
  float targetSpeedGoingLeft() const { return _targetSpeedGoingLeft; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("inverseDirection", &ChangeSpeedOverTime::inverseDirection);
    f.Field("increaseMultiplier", &ChangeSpeedOverTime::increaseMultiplier);
    f.Field("decreaseMultiplier", &ChangeSpeedOverTime::decreaseMultiplier);
    f.Field("increaseStep", &ChangeSpeedOverTime::increaseStep);
    f.Field("decreaseStep", &ChangeSpeedOverTime::decreaseStep);
  }

 private:
  // Takes the dog and its speed as the base, once (at start, or at the first contact when the
  // dog came later).
  bool TakePlayer();
  void Leave();
  int Id() const { return static_cast<int>(GetInstanceID()); }

  engine::Ref<Player::PlayerBehaviour> _player;
  float _targetSpeedGoingRight = 0.0f;
  float _targetSpeedGoingLeft = 0.0f;
  bool _isPlayerInside = false;
  float _playerOriginalSpeed = 0.0f;
};

}  // namespace zg::_02_Scripts::Environment

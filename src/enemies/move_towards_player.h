// MoveTowardsPlayer: a chaser that turns towards the dog and flies forward. Every frame its
// rotation turns towards the dog by rotSpeed × the frame time (a spherical interpolation) and
// it advances moveSpeed units a second along its own forward direction. With usePlayerSpeed the
// speed is the dog's horizontal speed times a random factor in [0.7, 0.95], drawn every frame,
// so the chaser keeps up without quite catching a running dog. With changeScale, scaleToChange
// (its picture) is (1, 1, 1) while the dog is to its left and (-1, 1, 1) otherwise.
//
// The dog is the object tagged "Player" at start; without one it logs the warning
// "Unable to find player (no object tagged Player)" and stays where it is.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"

namespace zg::_02_Scripts::Enemies {

class MoveTowardsPlayer : public engine::Component {
 public:
  static constexpr float kMinSpeedFactor = 0.7f;
  static constexpr float kMaxSpeedFactor = 0.95f;

  bool usePlayerSpeed = false;
  float rotSpeed = 3.0f;
  float moveSpeed = 3.0f;
  bool changeScale = false;
  engine::Ref<engine::Transform> scaleToChange;

  void Start() override;
  void Update() override;

  engine::Transform* target() const { return _target.get(); }
  float speedMultiplier() const { return _speedMultiplier; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("usePlayerSpeed", &MoveTowardsPlayer::usePlayerSpeed);
    f.Field("rotSpeed", &MoveTowardsPlayer::rotSpeed);
    f.Field("moveSpeed", &MoveTowardsPlayer::moveSpeed);
    f.Field("changeScale", &MoveTowardsPlayer::changeScale);
    f.Field("scaleToChange", &MoveTowardsPlayer::scaleToChange);
  }

 private:
  engine::Ref<engine::Transform> _target;
  engine::Ref<engine::Rigidbody> _targetRB;
  float _speedMultiplier = 1.0f;
};

}  // namespace zg::_02_Scripts::Enemies

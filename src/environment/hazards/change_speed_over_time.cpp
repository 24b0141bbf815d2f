#include "environment/hazards/change_speed_over_time.h"

#include "platform/core/component_registry.h"

namespace zg::_02_Scripts::Environment {

void ChangeSpeedOverTime::Start() {
  TakePlayer();
}

bool ChangeSpeedOverTime::TakePlayer() {
  if (_player) return true;
  Player::PlayerBehaviour* player = Player::PlayerBehaviour::Instance();
  if (player == nullptr) return false;
  _player = player;
  _playerOriginalSpeed = player->velocity;
  const float faster = increaseMultiplier * _playerOriginalSpeed;
  const float slower = decreaseMultiplier * _playerOriginalSpeed;
  _targetSpeedGoingLeft = inverseDirection ? slower : faster;
  _targetSpeedGoingRight = inverseDirection ? faster : slower;
  return true;
}

void ChangeSpeedOverTime::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player") || !TakePlayer()) return;
  _isPlayerInside = true;
  _player->NotifyVelocityChange(Id());
}

void ChangeSpeedOverTime::OnTriggerStay(engine::Collider& /*other*/) {
  Player::PlayerBehaviour* player = _player.get();
  if (!_isPlayerInside || player == nullptr) return;
  const int modifier = player->GetVelocityModifier();
  if (modifier != -1 && modifier != Id()) return;

  auto rise = [player, this](float target) {
    player->velocity = target > player->velocity ? player->velocity * increaseStep : target;
  };
  auto fall = [player, this](float target) {
    player->velocity = target < player->velocity ? player->velocity * decreaseStep : target;
  };
  // Each way heads for its own target: the fast way rises by steps, the slow way falls.
  if (player->direction < 0) {
    if (inverseDirection) {
      fall(_targetSpeedGoingLeft);
    } else {
      rise(_targetSpeedGoingLeft);
    }
  } else if (player->direction > 0) {
    if (inverseDirection) {
      rise(_targetSpeedGoingRight);
    } else {
      fall(_targetSpeedGoingRight);
    }
  }
}

void ChangeSpeedOverTime::OnTriggerExit(engine::Collider& /*other*/) {
  Leave();
}

void ChangeSpeedOverTime::OnDisable() {
  Leave();
}

void ChangeSpeedOverTime::Leave() {
  _isPlayerInside = false;
  if (Player::PlayerBehaviour* player = _player.get()) {
    player->NotifyVelocityChange(-1);
    player->velocity = _playerOriginalSpeed;
  }
}

ZG_REGISTER_COMPONENT(ChangeSpeedOverTime);

}  // namespace zg::_02_Scripts::Environment

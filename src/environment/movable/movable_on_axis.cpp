#include "environment/movable/movable_on_axis.h"

#include <cmath>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "player/player_behaviour.h"
#include "shell/game_manager.h"

namespace zg::_02_Scripts::Environment::MovableObjects {

namespace {
float Sign(float value) {
  if (value > 0.0f) return 1.0f;
  if (value < 0.0f) return -1.0f;
  return 0.0f;
}
}  // namespace

void MovableOnAxis::Start() {
  if (!rigidbodyToMove) {
    stopped = true;
    _noBody = true;
    return;
  }
  // Without a game manager (a development scene) the play counts as a story play.
  const auto* gameManager = GameManager::GameManager::Instance();
  _story = gameManager == nullptr || gameManager->currentModeGame == General::ModeGame::Story;
  FindPlayer();
}

void MovableOnAxis::FindPlayer() {
  if (_player || !_story) return;
  if (auto* player = Player::PlayerBehaviour::Instance()) _player = &player->transform();
}

void MovableOnAxis::FixedUpdate() {
  if (_noBody) return;
  if (!stopped) {
    StartCoroutine(DelayedMovement());
  } else if (rigidbodyToMove) {
    rigidbodyToMove->set_velocity(engine::Vector3{0.0f});
  }
}

void MovableOnAxis::DestroyOnceAfter(float seconds, bool& scheduled) {
  if (scheduled) return;
  scheduled = true;
  engine::Destroy(gameObject(), seconds);
}

void MovableOnAxis::ExecuteMovement() {
  if (!rigidbodyToMove) return;
  engine::Rigidbody& body = *rigidbodyToMove;
  engine::Vector3 velocity = body.velocity();
  const engine::Vector3 forward = transform().forward();
  if (moveForward) {
    for (int i = 0; i < 3; ++i) {
      if (std::abs(forward[i]) > 0.01f) velocity[i] = forward[i] * speed;
    }
    body.set_velocity(velocity);
    return;
  }
  // A dog that appears after the obstacle started (a respawn) is still watched.
  FindPlayer();
  const engine::Vector3 position = transform().position();
  bool passed = false;
  switch (axis) {
    case Axis::X:
      if (useVelocity) {
        body.set_velocity({forward.x * speed, velocity.y, 0.0f});
      } else if (speed > std::abs(velocity.x)) {
        body.AddForce({-moveForce, 0.0f, 0.0f});
      }
      passed = _player && _player->position().x > position.x;
      break;
    case Axis::Y:
      if (useVelocity) {
        body.set_velocity({0.0f, speed, 0.0f});
      } else if (speed > std::abs(velocity.y)) {
        body.AddForce({0.0f, moveForce, 0.0f});
      }
      passed = _player && _player->position().y > position.y;
      break;
    case Axis::Z:
      if (useVelocity) {
        body.set_velocity({velocity.x, velocity.y, forward.z * speed});
      } else if (speed > std::abs(velocity.z)) {
        body.AddForce({0.0f, 0.0f, moveForce});
      }
      passed = _player && _player->position().z > position.z;
      break;
    default:
      if (!_axisReported) {
        _axisReported = true;
        engine::Log::Errorf(
            "MovableOnAxis on '{}': field 'axis' is {}, out of range: only X (0), Y (1) and Z "
            "(2) move",
            gameObject().name(), static_cast<int>(axis));
      }
      return;
  }
  if (mustDestroy && passed) DestroyOnceAfter(2.0f, _passedScheduled);
  if (totalLife > 0.0f) DestroyOnceAfter(totalLife, _lifeScheduled);
}

engine::Vector3 MovableOnAxis::DefineCollisionDirection() {
  if (moveForward) return {0.0f, 0.0f, 1.0f};
  engine::Vector3 direction{0.0f};
  switch (axis) {
    case Axis::X:
      direction = {1.0f, 0.0f, 0.0f};
      break;
    case Axis::Y:
      direction = {0.0f, 1.0f, 0.0f};
      break;
    case Axis::Z:
      direction = {0.0f, 0.0f, 1.0f};
      break;
    default:
      return direction;
  }
  const float sign = useVelocity ? Sign(speed) : (moveForce >= 0.0f ? 1.0f : -1.0f);
  return direction * sign;
}

ZG_REGISTER_COMPONENT(MovableOnAxis);

}  // namespace zg::_02_Scripts::Environment::MovableObjects

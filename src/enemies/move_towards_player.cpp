#include "enemies/move_towards_player.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace zg::_02_Scripts::Enemies {

void MoveTowardsPlayer::Start() {
  engine::GameObject* player = engine::GameObject::FindWithTag("Player");
  if (player == nullptr) {
    engine::Log::Warning("Unable to find player (no object tagged Player)");
    return;
  }
  _target = &player->transform();
  _targetRB = player->GetComponent<engine::Rigidbody>();
}

void MoveTowardsPlayer::Update() {
  engine::Transform* dog = _target.get();
  if (dog == nullptr) return;
  const float dt = engine::Time::deltaTime();
  if (usePlayerSpeed && _targetRB) {
    _speedMultiplier = engine::Random::Range(kMinSpeedFactor, kMaxSpeedFactor);
    moveSpeed = std::abs(_targetRB->velocity().x) * _speedMultiplier;
  }
  engine::Transform& self = transform();
  const engine::Vector3 toDog = dog->position() - self.position();
  if (glm::length(toDog) > 1e-5f) {
    const engine::Vector3 direction = glm::normalize(toDog);
    // Straight up or down the look-up direction would be undefined: use another up.
    const engine::Vector3 up =
        std::abs(direction.y) > 0.999f ? engine::Vector3{0, 0, 1} : engine::Vector3{0, 1, 0};
    const engine::Quaternion look = glm::quatLookAtLH(direction, up);
    self.set_rotation(glm::slerp(self.rotation(), look, std::clamp(rotSpeed * dt, 0.0f, 1.0f)));
  }
  self.set_position(self.position() + self.forward() * moveSpeed * dt);
  if (changeScale && scaleToChange) {
    const bool dogOnTheLeft = dog->position().x < self.position().x;
    scaleToChange->set_localScale(dogOnTheLeft ? engine::Vector3{1, 1, 1}
                                               : engine::Vector3{-1, 1, 1});
  }
}

ZG_REGISTER_COMPONENT(MoveTowardsPlayer);

}  // namespace zg::_02_Scripts::Enemies

#include "player/power_up_effects.h"

#include <algorithm>
#include <vector>

#include "platform/core/component_registry.h"
#include "platform/core/object.h"
#include "player/player_behaviour.h"

namespace zg::_02_Scripts::Player {

namespace {

std::vector<engine::Ref<DogShield>>& Shields() {
  static std::vector<engine::Ref<DogShield>> shields;
  return shields;
}

}  // namespace

bool DogShield::IsShielded() {
  return ActiveBounceSpeed() > 0.0f;
}

float DogShield::ActiveBounceSpeed() {
  auto& shields = Shields();
  std::erase_if(shields, [](const engine::Ref<DogShield>& s) { return !s; });
  for (const auto& shield : shields) {
    if (shield->isActiveAndEnabled()) return std::max(shield->bounceSpeed, 0.001f);
  }
  return 0.0f;
}

void DogShield::OnEnable() {
  Shields().emplace_back(this);
  PlayerBehaviour* dog = PlayerBehaviour::Instance();
  if (dog != nullptr && dog->limitUpVelocity < bounceSpeed) {
    previousRiseCap_ = dog->limitUpVelocity;
    dog->limitUpVelocity = bounceSpeed;
    liftedCap_ = true;
  }
}

void DogShield::OnDisable() {
  std::erase_if(Shields(),
                [this](const engine::Ref<DogShield>& s) { return !s || s.get() == this; });
  if (!liftedCap_) return;
  liftedCap_ = false;
  PlayerBehaviour* dog = PlayerBehaviour::Instance();
  if (dog != nullptr && dog->limitUpVelocity == bounceSpeed)
    dog->limitUpVelocity = previousRiseCap_;
}

void DogSpeedBoost::OnEnable() {
  PlayerBehaviour* dog = PlayerBehaviour::Instance();
  if (dog == nullptr || factor <= 0.0f) return;
  dog->velocity *= factor;
  applied_ = true;
  appliedFactor_ = factor;
}

void DogSpeedBoost::OnDisable() {
  if (!applied_) return;
  applied_ = false;
  // Divided back rather than restored, so a speed change made meanwhile is kept.
  if (PlayerBehaviour* dog = PlayerBehaviour::Instance()) dog->velocity /= appliedFactor_;
}

ZG_REGISTER_COMPONENT(DogShield);
ZG_REGISTER_COMPONENT(DogSpeedBoost);

}  // namespace zg::_02_Scripts::Player

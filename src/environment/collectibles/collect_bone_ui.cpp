#include "environment/collectibles/collect_bone_ui.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "shell/game_manager.h"

namespace zg::_02_Scripts::Collectibles::BonesBehaviour {

namespace {

float SmoothStep01(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

engine::Vector3 Lerp(const engine::Vector3& a, const engine::Vector3& b, float t) {
  return a + (b - a) * t;
}

}  // namespace

void CollectBoneUI::OnEnable() {
  if (!_target) {
    engine::GameObject* counter = engine::GameObject::FindWithTag(targetTag);
    if (counter == nullptr) {
      engine::Log::Error(targetTag + " tag not found");
      return;
    }
    _target = &counter->transform();
  }
  MoveToUI();
}

void CollectBoneUI::MoveToUI() {
  if (!_target) return;
  bone = &gameObject();
  _from = transform().position();
  _destiny = _target->position();
  journeyLength = glm::distance(_from, _destiny);
  StartCoroutine(Fly());
}

engine::Routine CollectBoneUI::Fly() {
  _flying = true;
  const float rate = speed / journeyLength;
  float t = 0.0f;
  float offset = initialOffset;
  float distance = glm::distance(transform().position(), _destiny);
  while (distance > kArrival) {
    t += engine::Time::deltaTime() * rate;
    // A counter that is gone keeps the last place it was seen at as the destination.
    if (_target) _destiny = _target->position() + engine::Vector3{std::max(offset, 0.0f), 0, 0};
    transform().set_position(Lerp(_from, _destiny, SmoothStep01(t)));
    distance = glm::distance(transform().position(), _destiny);
    offset = initialOffset + (0.0f - initialOffset) * SmoothStep01(t);
    co_await engine::NextFrame{};
  }
  _flying = false;
  Arrive();
}

void CollectBoneUI::Arrive() {
  if (auto* manager = GameManager::GameManager::Instance()) {
    for (int i = 0; i < _value; ++i) manager->LevelEvent(_eventLevel);
  }
  if (mustPersist) {
    gameObject().SetActive(false);
  } else {
    engine::Destroy(gameObject());
  }
}

ZG_REGISTER_COMPONENT(CollectBoneUI);

}  // namespace zg::_02_Scripts::Collectibles::BonesBehaviour

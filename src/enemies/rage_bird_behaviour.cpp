#include "enemies/rage_bird_behaviour.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"

namespace zg::_02_Scripts::Enemies {

engine::Vector3 RageBirdBehaviour::GetBezierPosition(const engine::Vector3& p0Director,
                                                     const engine::Vector3& p0,
                                                     const engine::Vector3& p1Director,
                                                     const engine::Vector3& p1, float t) {
  const float u = 1.0f - t;
  return u * u * u * p0 + 3.0f * u * u * t * p0Director + 3.0f * t * t * u * p1 +
         t * t * t * p1Director;
}

engine::Vector3 RageBirdBehaviour::PointBezier2Points::Evaluate(float t) const {
  if (!complete()) return engine::Vector3{0.0f};
  // The transforms go in as point0, point0Director, point1, point1Director: the curve runs
  // from point0Director to point1 (level data is laid out for this order).
  return GetBezierPosition(point0->position(), point0Director->position(), point1->position(),
                           point1Director->position(), t);
}

void RageBirdBehaviour::PointBezier2Points::Recalculate() {
  points.clear();
  totalDistance = 0.0f;
  if (!complete() || resolution <= 0) return;
  points.reserve(static_cast<std::size_t>(resolution) + 1);
  for (int i = 0; i <= resolution; ++i) {
    points.push_back(Evaluate(static_cast<float>(i) / static_cast<float>(resolution)));
    if (i > 0) totalDistance += glm::distance(points[points.size() - 2], points.back());
  }
}

void RageBirdBehaviour::Start() {
  if (General::ITriggerEnterEvents* events = birdCollider.get()) {
    const engine::Ref<RageBirdBehaviour> self(this);
    _subscription = events->Subscribe([self](engine::Collider& other) {
      // Only the dog's body starts the attack, not its bark or another collider of it.
      if (self && !self->triggered && other.CompareTag("Player")) self->triggered = true;
    });
  }
  aproachA.Recalculate();
  aproachB.Recalculate();
}

void RageBirdBehaviour::OnDestroy() {
  if (General::ITriggerEnterEvents* events = birdCollider.get()) events->Unsubscribe(_subscription);
}

void RageBirdBehaviour::Update() {
  if (!triggered || animationEnd || !Bird) return;
  engine::Transform& bird = Bird->transform();
  const float dt = engine::Time::deltaTime();
  if (!attackPointReached) {
    if (BirdAttackPoint &&
        glm::distance(bird.position(), BirdAttackPoint->position()) < engine::kArrivedDistance) {
      attackPointReached = true;
      _animCounter = kExitStart;
    } else {
      _animCounter = std::min(1.0f, _animCounter + dt * birdSpeed);
      if (aproachA.complete()) bird.set_position(aproachA.Evaluate(_animCounter));
      return;
    }
  }
  if (BirdExitPoint &&
      glm::distance(bird.position(), BirdExitPoint->position()) < engine::kArrivedDistance) {
    animationEnd = true;
    _animCounter = 0.0f;
    engine::Destroy(gameObject());
    return;
  }
  _animCounter = std::min(1.0f, _animCounter + dt * birdSpeedExit);
  if (aproachB.complete()) bird.set_position(aproachB.Evaluate(_animCounter));
}

ZG_REGISTER_COMPONENT(RageBirdBehaviour);

}  // namespace zg::_02_Scripts::Enemies

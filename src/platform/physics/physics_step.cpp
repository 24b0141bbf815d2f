// The stages of a step around Bullet's own (steps 2 to 4 of FixedStep): gravity, drag and lent
// velocities before it, the number of substeps, and the moved bodies written back to their
// transforms after it.
#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/physics/detail/physics_world.h"

namespace zg::engine::physics_detail {

// -----------------------------------------------------------------------------------------------
// Stepping

void WorldImpl::BeforeStep(float dt) {
  const Vector3 gravity = owner.gravity();
  for (auto& bp : bodies) {
    BodyRec& b = *bp;
    if (!b.inWorld) continue;
    btRigidBody& body = *b.body;
    if (b.kinematic) continue;
    const Rigidbody& rb = *b.rb;
    const btVector3 g = rb.useGravity_ ? ToBt(gravity) : btVector3(0, 0, 0);
    if (body.getGravity() != g) body.setGravity(g);
    // Drag as the velocity losing drag × dt of itself per step.
    const auto damping = [dt](float drag) {
      if (!std::isfinite(drag) || drag <= 0.0f) return 0.0f;
      return 1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt);
    };
    body.setDamping(damping(rb.drag_), damping(rb.angularDrag_));
    b.stepVelocity = ToVec(body.getLinearVelocity());
    if (b.carried != Vector3(0.0f)) {
      body.setLinearVelocity(body.getLinearVelocity() + ToBt(b.carried) * body.getLinearFactor());
      body.activate(true);
    }
  }
}

// Bodies made of several parts have no continuous collision in Bullet: when one of them moves
// farther than its thinnest part within a step, the step is cut into up to four substeps.
int WorldImpl::Substeps(float dt) const {
  constexpr int kMaxSubsteps = 4;
  int substeps = 1;
  for (const auto& bp : bodies) {
    const BodyRec& b = *bp;
    if (!b.inWorld || b.kinematic || b.thickness <= 0.0f || !b.body->isActive()) continue;
    if (b.body->getCollisionShape() != b.compound.get()) continue;  // convex: Bullet's CCD
    const float travel = glm::length(ToVec(b.body->getLinearVelocity()) + b.carried) * dt;
    const int needed = static_cast<int>(std::ceil(travel / b.thickness));
    substeps = std::max(substeps, std::min(needed, kMaxSubsteps));
  }
  return substeps;
}

void WorldImpl::AfterStep() {
  for (auto& bp : bodies) {
    BodyRec& b = *bp;
    if (!b.inWorld) continue;
    btRigidBody& body = *b.body;
    if (b.kinematic) {
      b.stepVelocity = ToVec(body.getLinearVelocity());
      if (b.writeBack) WriteBack(b);
      b.writeBack = false;
      continue;
    }
    const bool carried = b.carried != Vector3(0.0f);
    if (carried) {
      body.setLinearVelocity(body.getLinearVelocity() - ToBt(b.carried) * body.getLinearFactor());
      b.carried = Vector3(0.0f);
    }
    if (body.isActive() || carried || b.writeBack) WriteBack(b);
    b.writeBack = false;
  }
}

void WorldImpl::WriteBack(BodyRec& b) {
  const btTransform frame = ObjectFrame(b);
  Transform& t = *b.transform;
  t.SetPositionAndRotation(ToVec(frame.getOrigin()), glm::normalize(ToQuat(frame.getRotation())));
  b.seenVersion = t.worldVersion();
  b.seenLocalPosition = t.localPosition();
  b.seenLocalRotation = t.localRotation();
  b.seenParent = t.parent();
  world.updateSingleAabb(b.body.get());
  PlaceTriggers(b);
  for (ColliderRec* part : b.parts) watches[part->index].seen = part->transform->worldVersion();
}

}  // namespace zg::engine::physics_detail

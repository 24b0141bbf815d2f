/*
 * Turns component edits into work for the physics world and answers geometric questions about
 * colliders. Enabling a collider registers it with the current world; disabling or destroying it
 * takes it out again. In between, setters store the raw value and flag the shape record, so the
 * rebuild waits for the next sync. World boxes are computed straight from the component and its
 * transform, without that record.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/detail/physics_internal.h"
#include "platform/physics/physics.h"

namespace zg::engine {

ZG_REGISTER_COMPONENT(BoxCollider);
ZG_REGISTER_COMPONENT(SphereCollider);
ZG_REGISTER_COMPONENT(CapsuleCollider);

bool Bounds::Contains(const Vector3& point) const {
  const Vector3 d = glm::abs(point - center);
  return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 d = glm::abs(other.center - center);
  const Vector3 reach = extents + other.extents;
  return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}

// Corners may come swapped on an axis: min 2 and max 0 still give centre 1 and extent 1.
Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) {
  return Bounds{(min + max) * 0.5f, glm::abs(max - min) * 0.5f};
}

Collider::~Collider() {
  // The world's destructor nulls world_, so a collider that outlives its world skips this call.
  if (world_ != nullptr) world_->Remove(*this);
}

void Collider::OnEnable() {
  PhysicsWorld::Get().Add(*this);
}

void Collider::OnDisable() {
  if (world_ != nullptr) world_->Remove(*this);
}

void Collider::ShapeChanged() {
  // Without a record there is nothing to flag; the stored values are read when a shape is built.
  if (rec_ != nullptr) physics_detail::ShapeChanged(*rec_);
}

void Collider::set_isTrigger(bool value) {
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  ShapeChanged();
}

void Collider::set_material(const PhysicsMaterial& value) {
  // Materials are read at each new contact point; a change needs no rebuild.
  material_ = value;
}

void Collider::set_center(const Vector3& value) {
  center_ = value;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  if (world_ != nullptr) return world_->BodyOf(*this);
  return GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
  if (!isActiveAndEnabled()) return Bounds{};
  // A null report keeps this getter from logging bad fields.
  const physics_detail::ShapeDims dims = physics_detail::CheckedDims(*this, nullptr);
  const physics_detail::WorldShape w = physics_detail::PlaceShape(dims, transform());
  const glm::mat3 r = glm::mat3_cast(w.rotation);
  Bounds b;
  b.center = w.center;
  switch (dims.kind) {
    case ColliderShape::Box: {
      const Vector3 h = w.dims.halfExtents;
      for (int i = 0; i < 3; ++i) {
        // Column r[j] is local axis j in world space, so absolute values sum the farthest corner's
        // reach. Half extents of 1 turned 45 degrees about z give x = 0.707 + 0.707 = 1.414.
        b.extents[i] = std::abs(r[0][i]) * h.x + std::abs(r[1][i]) * h.y + std::abs(r[2][i]) * h.z;
      }
      break;
    }
    case ColliderShape::Sphere:
      b.extents = Vector3(w.dims.radius);
      break;
    case ColliderShape::Capsule: {
      const Vector3 axis = r[w.dims.direction];
      // Height 2 and radius 0.5 leave a half segment of 0.5; the clamp turns too short a capsule
      // into a sphere.
      const float halfSegment = std::max(0.0f, 0.5f * w.dims.height - w.dims.radius);
      b.extents = glm::abs(axis) * halfSegment + Vector3(w.dims.radius);
      break;
    }
  }
  return b;
}

void BoxCollider::set_size(const Vector3& value) {
  size_ = value;
  ShapeChanged();
}

void SphereCollider::set_radius(float value) {
  radius_ = value;
  ShapeChanged();
}

void CapsuleCollider::set_radius(float value) {
  radius_ = value;
  ShapeChanged();
}
void CapsuleCollider::set_height(float value) {
  height_ = value;
  ShapeChanged();
}
void CapsuleCollider::set_direction(int value) {
  direction_ = value;
  ShapeChanged();
}

}  // namespace zg::engine

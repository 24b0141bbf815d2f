// Queries: ray casts and overlap tests against the synced world, filtered by layer mask and the
// trigger setting, with their results in a fixed order (by distance, then creation order).
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/transform.h"
#include "platform/physics/detail/physics_world.h"
#include "platform/physics/physics.h"

namespace zg::engine {
namespace physics_detail {

// -----------------------------------------------------------------------------------------------
// Queries

std::vector<ColliderRec*> WorldImpl::Overlap(btCollisionShape& shape, const btTransform& at,
                                             int mask, bool triggers) {
  // The probe is never added to the world; contactTest takes it as it stands, so the query leaves
  // no object behind.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(at);
  struct Callback final : public btCollisionWorld::ContactResultCallback {
    const WorldImpl* w = nullptr;
    const btCollisionObject* probe = nullptr;
    int mask = 0;
    bool triggers = false;
    std::vector<ColliderRec*> found;
    // Overriding this replaces Bullet's own group and mask test, so the layer mask and trigger
    // setting alone decide which colliders' objects are tested.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (o->getUserIndex() == kColliderObject) {
        return WorldImpl::Accepts(static_cast<const ColliderRec*>(o->getUserPointer()), mask,
                                  triggers);
      }
      // A body can hold parts on different layers, so it is let through whole here and
      // addSingleResult judges the part that was touched.
      return o->getUserIndex() == kBodyObject;  // its parts are filtered one by one
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
      // Bullet may hand over the pair in either order, so the side that is not the probe has to be
      // looked up for each point.
      const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
      // For a compound the wrapper carries the child shape, not the whole compound, which is what
      // leads to the single part.
      ColliderRec* rec = RecOfShape(other->getCollisionShape());
      // Bullet also reports points that are close but still apart, with a positive distance. A gap
      // of 0.01 is dropped here, while exact contact at 0 counts as overlap.
      if (cp.getDistance() <= 0.0f && w->Accepts(rec, mask, triggers)) found.push_back(rec);
      return 0;
    }
  } cb;
  cb.w = this;
  cb.probe = &probe;
  cb.mask = mask;
  cb.triggers = triggers;
  world.contactTest(&probe, cb);
  // A collider is pushed once per contact point, so a box lying on a face can appear several
  // times. Sorting by key brings the repeats together, which unique needs, and frees the result
  // from Bullet's visiting order.
  std::sort(cb.found.begin(), cb.found.end(),
            [](const ColliderRec* x, const ColliderRec* y) { return x->key < y->key; });
  cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
  // The list is a member of a local, not a local itself, so without the move it would be copied.
  return std::move(cb.found);
}

}  // namespace physics_detail

using physics_detail::ColliderRec;
using physics_detail::ToBt;
using physics_detail::ToVec;
using physics_detail::WorldImpl;

// -----------------------------------------------------------------------------------------------
// PhysicsWorld queries

namespace {

// Upper limit on a ray's reach. An infinite maxDistance passes the check in CastRay and is cut to
// this, which keeps the ray's end point from becoming infinite.
constexpr float kLongestRay = 1.0e4f;

RaycastHit MakeHit(const ColliderRec& rec, const Vector3& point, const Vector3& normal,
                   float distance) {
  RaycastHit h;
  h.point = point;
  h.normal = normal;
  h.distance = distance;
  h.collider = rec.collider;
  // Triggers have an owner as well, so a hit on a body's trigger also names the body and its
  // transform, not the collider's.
  h.rigidbody = rec.owner != nullptr ? rec.owner->rb : nullptr;
  h.transform = h.rigidbody != nullptr ? &h.rigidbody->transform() : &rec.collider->transform();
  return h;
}

// Gathers hits in the order Bullet finds them; the callers sort them or pick one. The mode `all`
// decides whether a hit shortens the rest of the ray.
struct RayCallback final : public btCollisionWorld::RayResultCallback {
  struct Hit {
    ColliderRec* rec;
    btScalar fraction;
    btVector3 normal;
  };
  const WorldImpl* w = nullptr;
  int mask = 0;
  bool triggers = false;
  bool all = false;
  btVector3 from, to;
  std::vector<Hit> hits;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == physics_detail::kColliderObject) {
      return WorldImpl::Accepts(static_cast<const ColliderRec*>(o->getUserPointer()), mask,
                                triggers);
    }
    return o->getUserIndex() == physics_detail::kBodyObject;  // its parts are filtered one by one
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound Bullet passes the child's index in m_triangleIndex; -1 means that no part was
    // named.
    const int child = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRec* rec = WorldImpl::PartOf(r.m_collisionObject, child);
    // Returning the fraction unchanged leaves the ray at its current length, so a part that is
    // filtered out does not hide what lies behind it.
    if (!w->Accepts(rec, mask, triggers)) return m_closestHitFraction;
    // A ray that starts inside a shape does not hit it.
    const btTransform placement = rec->owner != nullptr && !rec->trigger
                                      ? WorldImpl::ObjectFrame(*rec->owner) * rec->local
                                      : rec->object->getWorldTransform();
    // A solid part of a body has no object of its own, so its placement is composed from the
    // body's frame and the part's local transform. The frame is used because the Bullet transform
    // of a body sits at its centre of mass.
    if (physics_detail::ShapeContainsPoint(*rec, placement, from)) return m_closestHitFraction;
    // A normal is a direction, so only the object's rotation is applied to it, never its position.
    const btVector3 normal =
        normalInWorldSpace
            ? r.m_hitNormalLocal
            : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hits.push_back({rec, r.m_hitFraction, normal});
    // For the closest hit the ray is shortened to this fraction and Bullet can skip anything
    // farther. With `all` the fraction stays at its starting value, so hits beyond this one still
    // arrive.
    if (!all) {
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
    }
    return all ? m_closestHitFraction : r.m_hitFraction;
  }
};

// Casts the ray of Raycast and RaycastAll into cb, up to the reach it returns in `reach`.
// False, casting nothing, for a bad origin or direction or a length that is not positive.
bool CastRay(WorldImpl& w, const Vector3& origin, const Vector3& direction, float maxDistance,
             int layerMask, QueryTriggerInteraction triggers, bool all, RayCallback& cb,
             float& reach) {
  const float length = glm::length(direction);
  // The comparisons are written negated so that NaN fails them too: `length <= 1e-8f` would let a
  // NaN direction through.
  if (!physics_detail::Finite(origin) || !(length > 1e-8f) || !std::isfinite(length) ||
      !(maxDistance > 0.0f)) {
    return false;
  }
  // Must come before the cast, so that colliders added or moved since the last step are found
  // where they are now. A dynamic body carried by its moved parent is the exception: it stays put
  // until the next step.
  w.Sync(false, 0.0f);
  reach = std::min(maxDistance, kLongestRay);
  cb.w = &w;
  cb.mask = layerMask;
  cb.triggers = w.HitsTriggers(triggers);
  cb.all = all;
  cb.from = ToBt(origin);
  // The direction need not have unit length. With direction (0, 0, 2) and a reach of 5 the ray
  // ends 5 units away, and a hit at fraction 0.4 has distance 2.
  cb.to = ToBt(origin + direction / length * reach);
  w.world.rayTest(cb.from, cb.to, cb);
  return true;
}

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers, RaycastHit* hit) {
  RayCallback cb;
  float reach = 0.0f;
  if (!CastRay(*impl_, origin, direction, maxDistance, layerMask, triggers, false, cb, reach)) {
    return false;
  }
  // Points into cb.hits, which is safe to hold because nothing is added to it once the cast has
  // returned.
  const RayCallback::Hit* best = nullptr;
  for (const auto& h : cb.hits) {
    if (best == nullptr || h.fraction < best->fraction ||
        (h.fraction == best->fraction && h.rec->key < best->rec->key)) {
      best = &h;
    }
  }
  // No hit and a refused ray both give false, and in both cases *hit is left as it was.
  if (best == nullptr) return false;
  // Callers that only want a yes or no may pass null.
  if (hit != nullptr) {
    *hit = MakeHit(*best->rec, ToVec(cb.from.lerp(cb.to, best->fraction)),
                   ToVec(best->normal.normalized()), best->fraction * reach);
  }
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> out;
  RayCallback cb;
  float reach = 0.0f;
  if (!CastRay(*impl_, origin, direction, maxDistance, layerMask, triggers, true, cb, reach)) {
    return out;
  }
  std::sort(cb.hits.begin(), cb.hits.end(),
            [](const RayCallback::Hit& x, const RayCallback::Hit& y) {
              if (x.fraction != y.fraction) return x.fraction < y.fraction;
              return x.rec->key < y.rec->key;
            });
  // Keeps one hit per collider. The hits are already sorted, so the one kept is the nearest.
  std::vector<const ColliderRec*> seen;
  for (const auto& h : cb.hits) {
    if (std::find(seen.begin(), seen.end(), h.rec) != seen.end()) continue;
    seen.push_back(h.rec);
    out.push_back(MakeHit(*h.rec, ToVec(cb.from.lerp(cb.to, h.fraction)),
                          ToVec(h.normal.normalized()), h.fraction * reach));
  }
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius,
                                                   int layerMask,
                                                   QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  // A negative radius finds nothing, whereas zero is raised to the smallest dimension below and
  // acts as a tiny sphere.
  if (!physics_detail::Finite(center) || !std::isfinite(radius) || radius < 0.0f) return out;
  impl_->Sync(false, 0.0f);
  btSphereShape sphere(std::max(radius, physics_detail::kMinDimension));
  for (ColliderRec* rec :
       impl_->Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask,
                      impl_->HitsTriggers(triggers))) {
    out.push_back(rec->collider);
  }
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& orientation, int layerMask,
                                                QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  if (!physics_detail::Finite(center) || !physics_detail::Finite(halfExtents)) return out;
  impl_->Sync(false, 0.0f);
  // Unlike a negative radius, negative extents are accepted by their size, and a flat box gets a
  // minimal thickness.
  const Vector3 half = glm::max(glm::abs(halfExtents), Vector3(physics_detail::kMinDimension));
  btBoxShape box(ToBt(half));
  // The margin is part of the box's size, so it is held to a quarter of the thinnest half extent:
  // 0.04 allows at most 0.01.
  box.setMargin(std::min(physics_detail::kBoxMargin, 0.25f * std::min({half.x, half.y, half.z})));
  // A zero quaternion cannot be normalised to a rotation and counts as unrotated; NaN fails the
  // comparison and ends the same way.
  const Quaternion q =
      glm::length(orientation) > 0.0f ? glm::normalize(orientation) : IdentityRotation();
  for (ColliderRec* rec :
       impl_->Overlap(box, ToBt(center, q), layerMask, impl_->HitsTriggers(triggers))) {
    out.push_back(rec->collider);
  }
  return out;
}

}  // namespace zg::engine

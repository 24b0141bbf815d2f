// Filtering: the one rule on which pairs may touch (PairAllowed), applied by the broadphase pair
// filter, the near callback and the queries; combined materials and the seam fix on every new
// contact point; and the layer collision matrix that the rule reads.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/base/log.h"
#include "platform/physics/detail/physics_world.h"
#include "platform/physics/physics.h"

namespace zg::engine {
namespace physics_detail {

namespace {

// Seam handling: how near a face a contact must lie to count as at its edge, and how far the
// probe for a neighbouring box reaches.
constexpr float kSeamEdgeTolerance = 0.05f;
constexpr float kSeamProbe = 0.02f;

int CombinePriority(PhysicsMaterialCombine c) {
  switch (c) {
    case PhysicsMaterialCombine::Average:
      return 0;
    case PhysicsMaterialCombine::Minimum:
      return 1;
    case PhysicsMaterialCombine::Multiply:
      return 2;
    case PhysicsMaterialCombine::Maximum:
      return 3;
  }
  return 0;
}

float Combine(float a, float b, PhysicsMaterialCombine ca, PhysicsMaterialCombine cb) {
  const PhysicsMaterialCombine mode = CombinePriority(ca) >= CombinePriority(cb) ? ca : cb;
  switch (mode) {
    case PhysicsMaterialCombine::Minimum:
      return std::min(a, b);
    case PhysicsMaterialCombine::Multiply:
      return a * b;
    case PhysicsMaterialCombine::Maximum:
      return std::max(a, b);
    case PhysicsMaterialCombine::Average:
      break;
  }
  return 0.5f * (a + b);
}

}  // namespace

// -----------------------------------------------------------------------------------------------
// Filtering

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  return world->PairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                            static_cast<const btCollisionObject*>(p1->m_clientObject));
}

WorldImpl::Side WorldImpl::SideOf(const btCollisionObject* o) {
  Side s;
  if (o == nullptr) return s;
  if (o->getUserIndex() == kColliderObject) {
    const auto* rec = static_cast<const ColliderRec*>(o->getUserPointer());
    s.body = rec->owner;
    s.trigger = rec->trigger;
    s.dynamic = rec->owner != nullptr && !rec->owner->kinematic;
    s.layers = 1u << rec->layer;
    s.valid = true;
  } else if (o->getUserIndex() == kBodyObject) {
    auto* b = static_cast<BodyRec*>(o->getUserPointer());
    s.body = b;
    s.dynamic = !b->kinematic;
    s.layers = b->layers;
    s.valid = true;
  }
  return s;
}

bool WorldImpl::LayersMeet(std::uint32_t a, std::uint32_t b) const {
  while (a != 0) {
    const int layer = __builtin_ctz(a);
    if ((collides[static_cast<std::size_t>(layer)] & b) != 0) return true;
    a &= a - 1;
  }
  return false;
}

bool WorldImpl::PairAllowed(const btCollisionObject* o0, const btCollisionObject* o1) const {
  const Side s0 = SideOf(o0);
  const Side s1 = SideOf(o1);
  if (!s0.valid || !s1.valid) return false;
  if (s0.body != nullptr && s0.body == s1.body) return false;  // parts of one body
  if (s0.body == nullptr && s1.body == nullptr) return false;  // nothing moves
  if (!s0.trigger && !s1.trigger && !s0.dynamic && !s1.dynamic) return false;
  return LayersMeet(s0.layers, s1.layers);
}

ColliderRec* WorldImpl::PartOf(const btCollisionObject* o, int childIndex) {
  if (o == nullptr) return nullptr;
  if (o->getUserIndex() == kColliderObject) return static_cast<ColliderRec*>(o->getUserPointer());
  if (o->getUserIndex() != kBodyObject) return nullptr;
  const auto* b = static_cast<const BodyRec*>(o->getUserPointer());
  const btCollisionShape* shape = o->getCollisionShape();
  if (shape != b->compound.get()) return RecOfShape(shape);  // a single part, or no solid part
  const int n = b->compound->getNumChildShapes();
  if (n == 0) return nullptr;
  if (childIndex < 0 || childIndex >= n) childIndex = 0;
  return RecOfShape(b->compound->getChildShape(childIndex));
}

void WorldImpl::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info) {
  WorldImpl& w = *static_cast<Dispatcher&>(dispatcher).world;
  const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!w.PairAllowed(o0, o1)) {
    // The matrix or a layer changed since the pair was made: drop what it knew.
    if (pair.m_algorithm != nullptr) {
      w.manifolds.resize(0);
      pair.m_algorithm->getAllContactManifolds(w.manifolds);
      for (int i = 0; i < w.manifolds.size(); ++i) w.manifolds[i]->clearManifold();
    }
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  const auto mixed = [](const btCollisionObject* o) {
    return o->getUserIndex() == kBodyObject &&
           static_cast<const BodyRec*>(o->getUserPointer())->mixedLayers;
  };
  if (pair.m_algorithm == nullptr || (!mixed(o0) && !mixed(o1))) return;
  // A body whose parts lie on different layers: drop the points of parts that may not touch.
  w.manifolds.resize(0);
  pair.m_algorithm->getAllContactManifolds(w.manifolds);
  for (int i = 0; i < w.manifolds.size(); ++i) {
    btPersistentManifold* m = w.manifolds[i];
    for (int p = m->getNumContacts() - 1; p >= 0; --p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      const ColliderRec* r0 = PartOf(m->getBody0(), pt.m_index0);
      const ColliderRec* r1 = PartOf(m->getBody1(), pt.m_index1);
      if (r0 == nullptr || r1 == nullptr || !w.LayersMeet(1u << r0->layer, 1u << r1->layer)) {
        m->removeContactPoint(p);
      }
    }
  }
}

// Every new or refreshed contact point: combined materials, and the seam fix.
bool WorldImpl::ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) {
  const ColliderRec* r0 = RecOfShape(w0->getCollisionShape());
  const ColliderRec* r1 = RecOfShape(w1->getCollisionShape());
  if (r0 == nullptr || r1 == nullptr) return false;
  const PhysicsMaterial& m0 = r0->collider->material();
  const PhysicsMaterial& m1 = r1->collider->material();
  cp.m_combinedFriction =
      Combine(Friction(m0), Friction(m1), m0.frictionCombine, m1.frictionCombine);
  cp.m_combinedRestitution = Combine(Bounce(m0), Bounce(m1), m0.bounceCombine, m1.bounceCombine);
  const auto staticBox = [](const ColliderRec* r) {
    return r->owner == nullptr && !r->trigger && r->dims.kind == ColliderShape::Box;
  };
  const auto movingPart = [](const ColliderRec* r) {
    return r->owner != nullptr && !r->owner->kinematic && !r->trigger;
  };
  if (staticBox(r1) && movingPart(r0)) {
    r1->world->FixSeam(cp, *r1, w1, w0, true);
  } else if (staticBox(r0) && movingPart(r1)) {
    r0->world->FixSeam(cp, *r0, w0, w1, false);
  }
  return true;
}

// A body sliding along the top of a row of boxes meets, at each joint, the side face of the next
// box: the contact found there points sideways and stops the body dead ("catching on the
// seam"). A face is internal when the space just beyond it is filled by another static solid; a
// contact that pushes out through an internal face is turned to push out through the adjacent
// external face instead (the top), as if the row were one long box.
void WorldImpl::FixSeam(btManifoldPoint& cp, const ColliderRec& box,
                        const btCollisionObjectWrapper* boxWrap,
                        const btCollisionObjectWrapper* bodyWrap, bool boxIsB) {
  const btTransform& t = boxWrap->getWorldTransform();
  const btMatrix3x3& basis = t.getBasis();
  const btVector3 half =
      static_cast<const btBoxShape*>(box.shape.get())->getHalfExtentsWithMargin();
  const btVector3 nOut = boxIsB ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;  // out of the box
  const btVector3 onBox = boxIsB ? cp.m_positionWorldOnB : cp.m_positionWorldOnA;
  const btVector3 onBody = boxIsB ? cp.m_positionWorldOnA : cp.m_positionWorldOnB;
  const btVector3 q = t.invXform(onBox);
  const btVector3 nLocal = basis.transpose() * nOut;

  // Faces the contact point lies on or next to (axis, sign).
  struct Face {
    int axis;
    btScalar sign;
  };
  Face faces[3];
  int faceCount = 0;
  for (int a = 0; a < 3; ++a) {
    if (half[a] - std::abs(q[a]) <= kSeamEdgeTolerance) {
      faces[faceCount++] = {a, q[a] >= 0 ? btScalar(1) : btScalar(-1)};
    }
  }
  if (faceCount < 2) return;  // in the middle of a face: nothing to fix
  bool internal[3] = {false, false, false};
  bool pushesThroughInternal = false;
  for (int f = 0; f < faceCount; ++f) {
    btVector3 probe = q;
    for (int a = 0; a < 3; ++a) {
      probe[a] = std::clamp(q[a], -half[a] + kSeamProbe, half[a] - kSeamProbe);
    }
    probe[faces[f].axis] = faces[f].sign * (half[faces[f].axis] + kSeamProbe);
    internal[f] = StaticSolidContains(t(probe), &box);
    if (internal[f] && nLocal[faces[f].axis] * faces[f].sign > 1e-3f) pushesThroughInternal = true;
  }
  if (!pushesThroughInternal) return;
  const btVector3 bodyCenter = bodyWrap->getCollisionObject()->getWorldTransform().getOrigin();
  int best = -1;
  btScalar bestDot = -2;
  for (int f = 0; f < faceCount; ++f) {
    if (internal[f]) continue;
    btVector3 n(0, 0, 0);
    n[faces[f].axis] = faces[f].sign;
    const btVector3 nWorld = basis * n;
    // Only a face the body is actually beyond (a body on top, not one beside the box).
    if ((bodyCenter - t.getOrigin()).dot(nWorld) <= half[faces[f].axis]) continue;
    if (nLocal.dot(n) > bestDot) {
      bestDot = nLocal.dot(n);
      best = f;
    }
  }
  if (best < 0) return;
  btVector3 n(0, 0, 0);
  n[faces[best].axis] = faces[best].sign;
  const btVector3 nWorld = basis * n;
  const btScalar distance = (onBody - t.getOrigin()).dot(nWorld) - half[faces[best].axis];
  const btVector3 newOnBox = onBody - nWorld * distance;
  const btTransform& boxObject = boxWrap->getCollisionObject()->getWorldTransform();
  if (boxIsB) {
    cp.m_normalWorldOnB = nWorld;
    cp.m_positionWorldOnB = newOnBox;
    cp.m_localPointB = boxObject.invXform(newOnBox);
  } else {
    cp.m_normalWorldOnB = -nWorld;
    cp.m_positionWorldOnA = newOnBox;
    cp.m_localPointA = boxObject.invXform(newOnBox);
  }
  cp.m_distance1 = distance;
  btPlaneSpace1(cp.m_normalWorldOnB, cp.m_lateralFrictionDir1, cp.m_lateralFrictionDir2);
}

bool WorldImpl::StaticSolidContains(const btVector3& p, const ColliderRec* except) {
  struct Probe final : public btBroadphaseAabbCallback {
    btVector3 point;
    const ColliderRec* except = nullptr;
    bool found = false;
    bool process(const btBroadphaseProxy* proxy) override {
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (o->getUserIndex() != kColliderObject) return true;
      const auto* rec = static_cast<const ColliderRec*>(o->getUserPointer());
      if (rec == except || rec->owner != nullptr || rec->trigger) return true;
      if (ShapeContainsPoint(*rec, o->getWorldTransform(), point)) found = true;
      return !found;
    }
  } probe;
  probe.point = p;
  probe.except = except;
  const btVector3 eps(1e-3f, 1e-3f, 1e-3f);
  broadphase.aabbTest(p - eps, p + eps, probe);
  return probe.found;
}

}  // namespace physics_detail

// -----------------------------------------------------------------------------------------------
// Layer collision matrix

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
    Log::Errorf("IgnoreLayerCollision: layers {} and {} must both be within 0..31", layer1, layer2);
    return;
  }
  auto& m = impl_->collides;
  const std::uint32_t before = m[static_cast<std::size_t>(layer1)];
  const auto set = [&](int a, int b) {
    auto& row = m[static_cast<std::size_t>(a)];
    row = ignore ? (row & ~(1u << b)) : (row | (1u << b));
  };
  set(layer1, layer2);
  set(layer2, layer1);
  if (before != m[static_cast<std::size_t>(layer1)]) {
    impl_->matrixChanges.push_back({layer1, layer2, !ignore});
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
  return (impl_->collides[static_cast<std::size_t>(layer1)] & (1u << layer2)) == 0;
}

}  // namespace zg::engine

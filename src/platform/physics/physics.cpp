// The physics world on Bullet.
//
// Requirements: every collider and body of the engine has a Bullet counterpart that follows its
// transform; one step per engine fixed step; enter/stay/exit contacts in a fixed order; layer
// matrix and query filters; no body catching on the seam between two ground boxes.
//
// Assumptions: game code runs on the main thread; components tell the world when they are
// enabled and disabled (Collider/Rigidbody OnEnable/OnDisable); transforms are not observed, so
// the world polls their worldVersion() before each step and query (cheap: one number each).
//
// Algorithm of a step (FixedStep):
//   1. Sync: colliders decide their body (the nearest Rigidbody up the hierarchy), rebuild shapes
//      whose values or scale changed, and follow transforms moved by code; bodies rebuild their
//      compound shape when parts changed and teleport (or ride along with a moved parent).
//   2. Before the step: gravity, drag, forces, the velocity lent by a moving parent.
//   3. Bullet steps once with dt: continuous collision for fast single-shape bodies, up to four
//      substeps when a body made of several parts moves farther than its thinnest part.
//   4. Write-back: moving bodies place their transforms.
//   5. Contacts: every manifold point closer than kContactOffset, resolved to the two colliders,
//      merged per pair and sorted by the pair's creation-order keys; compared with the previous
//      step's list to give enter, stay and exit; delivered.
//
// Filtering lives in three places that share one rule (PairAllowed): the broadphase pair filter
// (also used by Bullet's CCD sweeps), the near callback (which reads the layer matrix live and
// clears the contacts of pairs that may no longer touch) and the queries.
#include "platform/physics/physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/detail/physics_internal.h"

namespace zg::engine {
namespace physics_detail {

namespace {

constexpr int kGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kMask = btBroadphaseProxy::AllFilter;
// Seam handling: how near a face a contact must lie to count as at its edge, and how far the
// probe for a neighbouring box reaches.
constexpr float kSeamEdgeTolerance = 0.05f;
constexpr float kSeamProbe = 0.02f;

ColliderRec* RecOfShape(const btCollisionShape* shape) {
  return shape != nullptr ? static_cast<ColliderRec*>(shape->getUserPointer()) : nullptr;
}

std::string Format(const Vector3& v) {
  return fmt::format("({:g}, {:g}, {:g})", v.x, v.y, v.z);
}

float Volume(const ShapeDims& d) {
  constexpr float kPi = 3.14159265f;
  switch (d.kind) {
    case ColliderShape::Box:
      return 8.0f * d.halfExtents.x * d.halfExtents.y * d.halfExtents.z;
    case ColliderShape::Sphere:
      return 4.0f / 3.0f * kPi * d.radius * d.radius * d.radius;
    case ColliderShape::Capsule: {
      const float cylinder = std::max(0.0f, d.height - 2.0f * d.radius);
      return kPi * d.radius * d.radius * cylinder +
             4.0f / 3.0f * kPi * d.radius * d.radius * d.radius;
    }
  }
  return 1.0f;
}

// Smallest half-dimension: the size below which a fast body could pass through a thin wall.
float Thickness(const ShapeDims& d) {
  switch (d.kind) {
    case ColliderShape::Box:
      return std::min({d.halfExtents.x, d.halfExtents.y, d.halfExtents.z});
    case ColliderShape::Sphere:
    case ColliderShape::Capsule:
      return d.radius;
  }
  return 0.5f;
}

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

float Friction(const PhysicsMaterial& m) {
  return std::isfinite(m.dynamicFriction) ? std::max(0.0f, m.dynamicFriction) : 0.6f;
}
float Bounce(const PhysicsMaterial& m) {
  return std::isfinite(m.bounciness) ? std::clamp(m.bounciness, 0.0f, 1.0f) : 0.0f;
}

bool NearlySame(const btTransform& a, const btTransform& b) {
  constexpr btScalar kEps = 1e-5f;
  if ((a.getOrigin() - b.getOrigin()).length2() > kEps * kEps) return false;
  const btQuaternion qa = a.getRotation();
  const btQuaternion qb = b.getRotation();
  return std::abs(std::abs(qa.dot(qb)) - 1.0f) < kEps;
}

}  // namespace

bool ShapeContainsPoint(const ColliderRec& rec, const btTransform& placement, const btVector3& p) {
  const btVector3 local = placement.invXform(p);
  switch (rec.dims.kind) {
    case ColliderShape::Box: {
      const btVector3 h =
          static_cast<const btBoxShape*>(rec.shape.get())->getHalfExtentsWithMargin();
      return std::abs(local.x()) <= h.x() && std::abs(local.y()) <= h.y() &&
             std::abs(local.z()) <= h.z();
    }
    case ColliderShape::Sphere:
      return local.length() <= static_cast<const btSphereShape*>(rec.shape.get())->getRadius();
    case ColliderShape::Capsule: {
      const auto* capsule = static_cast<const btCapsuleShape*>(rec.shape.get());
      const int axis = capsule->getUpAxis();
      btVector3 onAxis(0, 0, 0);
      onAxis[axis] = std::clamp(local[axis], -capsule->getHalfHeight(), capsule->getHalfHeight());
      return (local - onAxis).length() <= capsule->getRadius();
    }
  }
  return false;
}

// One pair of touching colliders found after a step.
struct ContactEntry {
  ColliderRec* a = nullptr;  // a->key < b->key
  ColliderRec* b = nullptr;
  bool trigger = false;
  bool existed = false;      // touching after the step before too: a stay
  std::uint8_t reached = 0;  // sides told of it this step (1: a, 2: b)
  bool removed = false;      // one side left the world during delivery
  std::uint32_t firstPoint = 0;
  std::uint32_t pointCount = 0;
  Vector3 velocityA{0.0f};
  Vector3 velocityB{0.0f};
};

struct GatheredPoint {
  ColliderRec* a;
  ColliderRec* b;
  bool trigger;
  Vector3 point;
  Vector3 normal;  // from b towards a
  float separation;
};

// An exit to deliver: a contact that ended, or whose side left the world.
struct PendingExit {
  Ref<Collider> a, b;
  Ref<Rigidbody> bodyA, bodyB;
  bool trigger = false;
  bool toA = true;
  bool toB = true;
  bool strict = false;  // a side left the world: only objects that stay active hear of it
};

enum class ContactKind { Enter, Stay, Exit };

class Dispatcher final : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* config, WorldImpl* w)
      : btCollisionDispatcher(config), world(w) {}
  WorldImpl* world;
};

// Bullet's world, stepped exactly once per fixed step in n equal substeps (its own stepping keeps
// a time remainder, which would now and then add or drop a substep).
class World final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void StepExactly(btScalar dt, int substeps) {
    const btScalar h = dt / static_cast<btScalar>(substeps);
    saveKinematicState(dt);  // kinematic velocities over the whole step
    applyGravity();
    for (int i = 0; i < substeps; ++i) internalSingleStepSimulation(h);
    clearForces();
  }
};

struct PairFilter final : public btOverlapFilterCallback {
  explicit PairFilter(WorldImpl* w) : world(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
  WorldImpl* world;
};

struct WorldImpl {
  explicit WorldImpl(PhysicsWorld& owner);
  ~WorldImpl();

  PhysicsWorld& owner;
  PairFilter filter{this};
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher{&config, this};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  World world{&dispatcher, &broadphase, &solver, &config};
  btEmptyShape emptyShape;

  std::array<std::uint32_t, 32> collides{};  // bit b of entry a: layers a and b touch
  // Matrix changes since the last sync: the layers whose bodies wake, and whether pairs refused
  // before must now be made (an ignore lifted).
  struct MatrixChange {
    int layer1, layer2;
    bool lifted;
  };
  std::vector<MatrixChange> matrixChanges;

  std::vector<std::unique_ptr<ColliderRec>> colliders;  // in the order they joined
  // Beside each collider, its transform and the version last seen: the poll before each query
  // reads this packed list and one number per transform.
  struct Watch {
    const Transform* transform;
    std::uint64_t seen;
  };
  std::vector<Watch> watches;
  bool recordsDirty = false;  // some collider record has work to do besides following a move
  std::vector<std::unique_ptr<BodyRec>> bodies;
  std::vector<std::unique_ptr<btCollisionShape>> graveyard;  // freed at the end of a sync

  std::vector<GatheredPoint> gathered;
  std::vector<GatheredPoint> points;   // of contacts, by entry
  std::vector<ContactEntry> contacts;  // after the last step, by pair
  std::vector<ContactEntry> scratch;
  std::vector<PendingExit> exits;  // contacts that ended in this step
  bool delivering = false;         // walking `contacts`: removals only mark entries
  btManifoldArray manifolds;

  int Substeps(float dt) const;

  // --- filtering
  struct Side {
    BodyRec* body = nullptr;
    bool trigger = false;
    bool dynamic = false;
    std::uint32_t layers = 0;
    bool valid = false;
  };
  static Side SideOf(const btCollisionObject* o);
  bool LayersMeet(std::uint32_t a, std::uint32_t b) const;
  bool PairAllowed(const btCollisionObject* o0, const btCollisionObject* o1) const;
  static ColliderRec* PartOf(const btCollisionObject* o, int childIndex);
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                           const btDispatcherInfo& info);
  static bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int);
  void FixSeam(btManifoldPoint& cp, const ColliderRec& box, const btCollisionObjectWrapper* boxWrap,
               const btCollisionObjectWrapper* bodyWrap, bool boxIsB);
  bool StaticSolidContains(const btVector3& p, const ColliderRec* except);

  // --- structure
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void WakeToucher(const ColliderRec& rec);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  BodyRec* FindOwner(const ColliderRec& rec) const;
  static bool SameChain(const ColliderRec& rec);
  static void StoreChain(ColliderRec& rec);
  void SetOwner(ColliderRec& rec, BodyRec* owner);
  void BuildShape(ColliderRec& rec);
  void Attach(ColliderRec& rec);
  void Place(ColliderRec& rec);
  void AddObject(ColliderRec& rec);
  void RemoveObject(ColliderRec& rec);
  void RebuildBody(BodyRec& b);
  void ApplyBodySettings(BodyRec& b);
  void SyncBodyPlacement(BodyRec& b, bool forStep, float dt);
  void PlaceTriggers(BodyRec& b);
  void RefreshPairs(btCollisionObject& o, BodyRec* body);
  static btTransform ObjectFrame(const BodyRec& b);
  static void SetObjectFrame(BodyRec& b, const btTransform& frame);
  void Sync(bool forStep, float dt);

  // --- stepping
  void BeforeStep(float dt);
  void AfterStep();
  void WriteBack(BodyRec& b);
  void GatherContacts();
  void DeliverContacts();
  void Deliver(ContactEntry& c, ContactKind kind);
  void DeliverSide(ContactKind kind, bool trigger, ColliderRec& self, ColliderRec& other,
                   const ContactEntry& c, float normalSign);
  static PendingExit MakeExit(const ContactEntry& c, bool strict);
  void DeliverExit(const PendingExit& e);
  template <class F>
  static void CallAll(GameObject& go, bool strict, F&& call);

  // --- queries
  // Queries read the object's layer as it is now (steps follow layer changes at their start).
  static bool Accepts(const ColliderRec* rec, int mask, bool triggers) {
    return rec != nullptr &&
           ((static_cast<unsigned>(mask) >> rec->collider->gameObject().layer()) & 1u) != 0 &&
           (triggers || !rec->trigger);
  }
  bool HitsTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && owner.queriesHitTriggers);
  }
  std::vector<ColliderRec*> Overlap(btCollisionShape& shape, const btTransform& at, int mask,
                                    bool triggers);
};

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

// -----------------------------------------------------------------------------------------------
// Structure: records join and leave, find their bodies, build their Bullet objects

WorldImpl::WorldImpl(PhysicsWorld& o) : owner(o) {
  collides.fill(0xffffffffu);
  world.getPairCache()->setOverlapFilterCallback(&filter);
  dispatcher.setNearCallback(&WorldImpl::NearCallback);
  world.setGravity(btVector3(0, 0, 0));  // each body carries its own (useGravity)
  world.setForceUpdateAllAabbs(false);   // static objects sleep; moved ones are updated
  gContactAddedCallback = &WorldImpl::ContactAdded;
}

WorldImpl::~WorldImpl() {
  for (auto& rec : colliders) {
    if (rec->inWorld) world.removeCollisionObject(rec->object.get());
    rec->inWorld = false;
  }
  for (auto& b : bodies) {
    if (b->inWorld) world.removeRigidBody(b->body.get());
    b->inWorld = false;
  }
}

void ShapeChanged(ColliderRec& rec) {
  rec.needsShape = true;
  rec.reported = 0;  // a new value gets its own report
  rec.world->recordsDirty = true;
}

void WorldImpl::AddCollider(Collider& c) {
  auto rec = std::make_unique<ColliderRec>();
  rec->world = this;
  rec->collider = &c;
  rec->transform = &c.transform();
  rec->key = c.GetInstanceID();
  rec->layer = c.gameObject().layer();
  c.rec_ = rec.get();
  c.world_ = &owner;
  rec->index = colliders.size();
  watches.push_back({rec->transform, 0});
  colliders.push_back(std::move(rec));
  recordsDirty = true;
}

// Bodies resting on a collider that leaves or moves must not stay asleep in the air.
void WorldImpl::WakeToucher(const ColliderRec& rec) {
  if (rec.touching == 0) return;
  for (const ContactEntry& e : contacts) {
    if (e.removed || (e.a != &rec && e.b != &rec)) continue;
    const ColliderRec* other = e.a == &rec ? e.b : e.a;
    if (other->owner != nullptr && other->owner->inWorld && !other->owner->kinematic) {
      other->owner->body->activate(true);
    }
  }
}

void WorldImpl::RemoveCollider(Collider& c) {
  ColliderRec* rec = c.rec_;
  if (rec == nullptr) return;
  WakeToucher(*rec);
  // Its contacts end now. The exits go out at once, even from inside another contact callback:
  // the collider may be freed right after this (DestroyImmediate), and a side only hears of the
  // exit if it heard of the contact.
  std::vector<PendingExit> leaving;
  for (auto& entry : contacts) {
    if (entry.removed || (entry.a != rec && entry.b != rec)) continue;
    PendingExit e = MakeExit(entry, true);
    if (e.toA || e.toB) leaving.push_back(std::move(e));
    entry.removed = true;
    --entry.a->touching;
    --entry.b->touching;
  }
  if (!delivering) std::erase_if(contacts, [](const ContactEntry& e) { return e.removed; });
  RemoveObject(*rec);
  if (rec->owner != nullptr) SetOwner(*rec, nullptr);
  if (rec->shape) {
    rec->shape->setUserPointer(nullptr);
    graveyard.push_back(std::move(rec->shape));
  }
  c.rec_ = nullptr;
  c.world_ = nullptr;
  const std::size_t index = rec->index;
  colliders.erase(colliders.begin() + static_cast<std::ptrdiff_t>(index));
  watches.erase(watches.begin() + static_cast<std::ptrdiff_t>(index));
  for (std::size_t i = index; i < colliders.size(); ++i) colliders[i]->index = i;
  // A scene being unloaded tells nobody: its objects are going and the others stay as they are.
  Scene* scene = c.gameObject().scene();
  if (scene != nullptr && !scene->isLoaded()) return;
  for (const PendingExit& e : leaving) DeliverExit(e);
}

void WorldImpl::AddBody(Rigidbody& rb) {
  auto b = std::make_unique<BodyRec>();
  b->world = this;
  b->rb = &rb;
  b->transform = &rb.transform();
  b->key = rb.GetInstanceID();
  rb.rec_ = b.get();
  rb.world_ = &owner;
  bodies.push_back(std::move(b));
  // Colliders below now belong to this body, unless a nearer one holds them.
  std::vector<Transform*> stack{&rb.transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    for (const auto& comp : t->gameObject().components()) {
      if (auto* c = dynamic_cast<Collider*>(comp.get()); c != nullptr && c->rec_ != nullptr) {
        c->rec_->needsOwner = true;
        recordsDirty = true;
      }
    }
    for (Transform* child : t->children()) stack.push_back(child);
  }
}

void WorldImpl::RemoveBody(Rigidbody& rb) {
  BodyRec* b = rb.rec_;
  if (b == nullptr) return;
  if (b->body) {
    // Kept for a later return of the body to the world.
    rb.velocity_ = ToVec(b->body->getLinearVelocity());
    rb.angularVelocity_ = ToVec(b->body->getAngularVelocity());
  }
  if (b->inWorld) world.removeRigidBody(b->body.get());
  b->inWorld = false;
  for (ColliderRec* part : std::vector<ColliderRec*>(b->parts)) {
    SetOwner(*part, nullptr);
    part->needsOwner = true;
  }
  recordsDirty = true;
  if (b->compound) graveyard.push_back(std::move(b->compound));
  rb.rec_ = nullptr;
  rb.world_ = nullptr;
  std::erase_if(bodies, [b](const auto& r) { return r.get() == b; });
}

BodyRec* WorldImpl::FindOwner(const ColliderRec& rec) const {
  for (const Transform* t = rec.transform; t != nullptr; t = t->parent()) {
    for (const auto& comp : t->gameObject().components()) {
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get());
          rb != nullptr && rb->rec_ != nullptr && rb->world_ == &owner) {
        return rb->rec_;
      }
    }
  }
  return nullptr;
}

bool WorldImpl::SameChain(const ColliderRec& rec) {
  std::size_t i = 0;
  for (const Transform* t = rec.transform->parent(); t != nullptr; t = t->parent(), ++i) {
    if (i >= rec.chain.size() || rec.chain[i] != t) return false;
  }
  return i == rec.chain.size();
}

void WorldImpl::StoreChain(ColliderRec& rec) {
  rec.chain.clear();
  for (const Transform* t = rec.transform->parent(); t != nullptr; t = t->parent()) {
    rec.chain.push_back(t);
  }
}

void WorldImpl::SetOwner(ColliderRec& rec, BodyRec* newOwner) {
  if (rec.owner == newOwner) return;
  if (rec.owner != nullptr) {
    std::erase(rec.owner->parts, &rec);
    rec.owner->needsRebuild = true;
  }
  RemoveObject(rec);
  rec.owner = newOwner;
  if (newOwner != nullptr) {
    auto at = std::lower_bound(
        newOwner->parts.begin(), newOwner->parts.end(), &rec,
        [](const ColliderRec* x, const ColliderRec* y) { return x->key < y->key; });
    newOwner->parts.insert(at, &rec);
    newOwner->needsRebuild = true;
  }
  rec.needsAttach = true;
}

ShapeDims CheckedDims(const Collider& c, const BadFieldReport* report) {
  ShapeDims d;
  d.kind = c.shape();
  const auto bad = [&](const char* field, const std::string& found, const std::string& used,
                       const char* rule) {
    if (report != nullptr) (*report)(field, found, used, rule);
  };
  const Vector3 center = c.center();
  if (Finite(center)) {
    d.center = center;
  } else {
    bad("center", Format(center), "(0, 0, 0)", "every part must be a finite number");
  }
  // Non-finite: the default; negative: its absolute value; zero: the smallest dimension.
  const auto positive = [](float value, float fallback) {
    if (!std::isfinite(value)) return fallback;
    if (value < 0.0f) return -value;
    if (value == 0.0f) return kMinDimension;
    return value;
  };
  switch (d.kind) {
    case ColliderShape::Box: {
      const Vector3 size = static_cast<const BoxCollider&>(c).size();
      const Vector3 used{positive(size.x, 1.0f), positive(size.y, 1.0f), positive(size.z, 1.0f)};
      if (used != size)
        bad("size", Format(size), Format(used), "every part must be a positive finite number");
      d.halfExtents = used * 0.5f;
      break;
    }
    case ColliderShape::Sphere: {
      const float r = static_cast<const SphereCollider&>(c).radius();
      d.radius = positive(r, 0.5f);
      if (d.radius != r) {
        bad("radius", fmt::format("{:g}", r), fmt::format("{:g}", d.radius),
            "it must be a positive finite number");
      }
      break;
    }
    case ColliderShape::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(c);
      d.radius = positive(capsule.radius(), 0.5f);
      if (d.radius != capsule.radius()) {
        bad("radius", fmt::format("{:g}", capsule.radius()), fmt::format("{:g}", d.radius),
            "it must be a positive finite number");
      }
      d.height = positive(capsule.height(), 2.0f);
      if (d.height != capsule.height()) {
        bad("height", fmt::format("{:g}", capsule.height()), fmt::format("{:g}", d.height),
            "it must be a positive finite number");
      }
      d.direction = capsule.direction();
      if (d.direction < 0 || d.direction > 2) {
        bad("direction", std::to_string(d.direction), "1", "it must be 0 (x), 1 (y) or 2 (z)");
        d.direction = 1;
      }
      break;
    }
  }
  return d;
}

WorldShape PlaceShape(const ShapeDims& dims, const Transform& t) {
  WorldShape w;
  w.center = t.TransformPoint(dims.center);
  w.rotation = t.rotation();
  w.dims = dims;
  const Vector3 s = glm::abs(t.lossyScale());
  switch (dims.kind) {
    case ColliderShape::Box:
      w.dims.halfExtents = glm::max(dims.halfExtents * s, Vector3(0.5f * kMinDimension));
      break;
    case ColliderShape::Sphere:
      w.dims.radius = std::max(dims.radius * std::max({s.x, s.y, s.z}), kMinDimension);
      break;
    case ColliderShape::Capsule: {
      const int a = dims.direction;
      const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
      w.dims.radius = std::max(dims.radius * across, kMinDimension);
      w.dims.height = std::max(dims.height * s[a], 2.0f * w.dims.radius);
      break;
    }
  }
  return w;
}

void WorldImpl::BuildShape(ColliderRec& rec) {
  const Collider& c = *rec.collider;
  static constexpr std::pair<const char*, std::uint32_t> kBits[] = {
      {"center", 1}, {"size", 2}, {"radius", 4}, {"height", 8}, {"direction", 16}};
  const char* typeName = c.shape() == ColliderShape::Box      ? "BoxCollider"
                         : c.shape() == ColliderShape::Sphere ? "SphereCollider"
                                                              : "CapsuleCollider";
  const BadFieldReport report = [&](const char* field, const std::string& found,
                                    const std::string& used, const char* rule) {
    std::uint32_t bit = 0;
    for (const auto& [name, b] : kBits) {
      if (std::string_view(name) == field) bit = b;
    }
    if ((rec.reported & bit) != 0) return;
    rec.reported |= bit;
    Log::Errorf("{} on '{}': field '{}' is {}, but {}; using {}", typeName, c.gameObject().name(),
                field, found, rule, used);
  };
  rec.dims = CheckedDims(c, &report);
  rec.builtScale = rec.transform->lossyScale();
  const WorldShape w = PlaceShape(rec.dims, *rec.transform);
  std::unique_ptr<btCollisionShape> shape;
  switch (w.dims.kind) {
    case ColliderShape::Box: {
      auto box = std::make_unique<btBoxShape>(ToBt(w.dims.halfExtents));
      const float thinnest =
          std::min({w.dims.halfExtents.x, w.dims.halfExtents.y, w.dims.halfExtents.z});
      box->setMargin(std::min(kBoxMargin, 0.25f * thinnest));
      shape = std::move(box);
      break;
    }
    case ColliderShape::Sphere:
      shape = std::make_unique<btSphereShape>(w.dims.radius);
      break;
    case ColliderShape::Capsule: {
      const float cylinder = std::max(0.0f, w.dims.height - 2.0f * w.dims.radius);
      if (w.dims.direction == 0) {
        shape = std::make_unique<btCapsuleShapeX>(w.dims.radius, cylinder);
      } else if (w.dims.direction == 2) {
        shape = std::make_unique<btCapsuleShapeZ>(w.dims.radius, cylinder);
      } else {
        shape = std::make_unique<btCapsuleShape>(w.dims.radius, cylinder);
      }
      break;
    }
  }
  // Scaled dimensions are what contacts and containment tests use.
  rec.dims.halfExtents = w.dims.halfExtents;
  rec.dims.radius = w.dims.radius;
  rec.dims.height = w.dims.height;
  rec.volume = Volume(rec.dims);
  shape->setUserPointer(&rec);
  if (rec.shape) {
    rec.shape->setUserPointer(nullptr);
    graveyard.push_back(std::move(rec.shape));
  }
  rec.shape = std::move(shape);
  rec.trigger = c.isTrigger();
}

// Gives the collider its place in Bullet: a collision object of its own (static colliders and the
// triggers of a body) or a child of its body's compound (solid parts).
void WorldImpl::Attach(ColliderRec& rec) {
  RemoveObject(rec);
  const bool own = rec.owner == nullptr || rec.trigger;
  if (own) {
    if (!rec.object) {
      rec.object = std::make_unique<btCollisionObject>();
      rec.object->setUserPointer(&rec);
      rec.object->setUserIndex(kColliderObject);
    }
    rec.object->setCollisionShape(rec.shape.get());
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (rec.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= rec.owner != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT
                                  : btCollisionObject::CF_STATIC_OBJECT;
    rec.object->setCollisionFlags(flags);
    // Static objects sleep (no per-step bounds update); a body's triggers are always awake so
    // that they meet static colliders.
    rec.object->forceActivationState(rec.owner != nullptr ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    const PhysicsMaterial& m = rec.collider->material();
    rec.object->setFriction(Friction(m));
    rec.object->setRestitution(Bounce(m));
  } else {
    rec.object.reset();
  }
  if (rec.owner != nullptr) rec.owner->needsRebuild = true;
  rec.needsPlacement = true;
}

void WorldImpl::AddObject(ColliderRec& rec) {
  if (rec.inWorld || !rec.object) return;
  world.addCollisionObject(rec.object.get(), kGroup, kMask);
  rec.inWorld = true;
}

void WorldImpl::RemoveObject(ColliderRec& rec) {
  if (!rec.inWorld) return;
  world.removeCollisionObject(rec.object.get());
  rec.inWorld = false;
}

void WorldImpl::Place(ColliderRec& rec) {
  rec.needsPlacement = false;
  const Vector3 center = rec.transform->TransformPoint(rec.dims.center);
  const Quaternion rotation = rec.transform->rotation();
  if (rec.owner == nullptr) {
    rec.object->setWorldTransform(ToBt(center, rotation));
    if (rec.inWorld) {
      world.updateSingleAabb(rec.object.get());
      WakeToucher(rec);
    } else {
      AddObject(rec);
    }
    return;
  }
  const Transform& bt = *rec.owner->transform;
  const Quaternion inv = glm::inverse(bt.rotation());
  const btTransform local = ToBt(inv * (center - bt.position()), glm::normalize(inv * rotation));
  if (NearlySame(local, rec.local) && rec.inWorld == rec.trigger) return;
  rec.local = local;
  if (rec.trigger) {
    if (rec.owner->body) {
      rec.object->setWorldTransform(ObjectFrame(*rec.owner) * rec.local);
      if (rec.inWorld) {
        world.updateSingleAabb(rec.object.get());
      } else {
        AddObject(rec);
      }
    }
  } else {
    rec.owner->needsRebuild = true;
  }
}

btTransform WorldImpl::ObjectFrame(const BodyRec& b) {
  return ObjectFrameOf(b);
}

void WorldImpl::SetObjectFrame(BodyRec& b, const btTransform& frame) {
  b.body->setWorldTransform(frame * btTransform(btQuaternion::getIdentity(), b.com));
}

void WorldImpl::PlaceTriggers(BodyRec& b) {
  if (!b.body) return;
  const btTransform frame = ObjectFrame(b);
  for (ColliderRec* part : b.parts) {
    if (!part->trigger || !part->object) continue;
    part->object->setWorldTransform(frame * part->local);
    if (part->inWorld) {
      world.updateSingleAabb(part->object.get());
    } else {
      AddObject(*part);
    }
  }
}

void WorldImpl::RebuildBody(BodyRec& b) {
  b.needsRebuild = false;
  Rigidbody& rb = *b.rb;
  Transform& t = *b.transform;
  const bool isNew = !b.body;
  btTransform frame = isNew ? ToBt(t.position(), t.rotation()) : ObjectFrame(b);
  if (b.inWorld) world.removeRigidBody(b.body.get());
  b.inWorld = false;

  // Centre of mass: the volume-weighted centre of the solid parts.
  btVector3 com(0, 0, 0);
  float volume = 0.0f;
  b.layers = 0;
  std::uint32_t firstLayer = 0;
  b.mixedLayers = false;
  for (const ColliderRec* part : b.parts) {
    if (part->trigger || !part->shape) continue;
    com += part->local.getOrigin() * part->volume;
    volume += part->volume;
    const std::uint32_t bit = 1u << part->layer;
    if (b.layers != 0 && bit != firstLayer) b.mixedLayers = true;
    if (b.layers == 0) firstLayer = bit;
    b.layers |= bit;
  }
  if (volume > 0.0f) com /= volume;
  b.com = com;
  // One solid part that is not turned against the body uses its own shape (convex, so Bullet's
  // continuous collision works for it); more parts make a compound.
  auto compound = std::make_unique<btCompoundShape>(false);
  for (const ColliderRec* part : b.parts) {
    if (part->trigger || !part->shape) continue;
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), -com) * part->local,
                            part->shape.get());
  }
  btCollisionShape* shape = &emptyShape;
  if (compound->getNumChildShapes() == 1 &&
      NearlySame(compound->getChildTransform(0), btTransform::getIdentity())) {
    shape = compound->getChildShape(0);
  } else if (compound->getNumChildShapes() > 0) {
    shape = compound.get();
  }
  if (b.compound) graveyard.push_back(std::move(b.compound));
  b.compound = std::move(compound);
  if (isNew) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kBodyObject);
    b.body->setLinearVelocity(ToBt(rb.velocity_));
    b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
    b.seenVersion = t.worldVersion();
    b.seenLocalPosition = t.localPosition();
    b.seenLocalRotation = t.localRotation();
    b.seenParent = t.parent();
  } else {
    b.body->setCollisionShape(shape);
  }
  ApplyBodySettings(b);
  SetObjectFrame(b, frame);
  b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
  b.body->setInterpolationLinearVelocity(b.body->getLinearVelocity());
  world.addRigidBody(b.body.get(), kGroup, kMask);
  b.inWorld = true;
  if (!b.kinematic) {
    if (rb.sleepRequested_) {
      b.body->setActivationState(ISLAND_SLEEPING);
    } else {
      b.body->activate(true);
    }
  }
  rb.sleepRequested_ = false;
  if (rb.pendingForce_ != Vector3(0.0f) || rb.pendingTorque_ != Vector3(0.0f)) {
    b.body->applyCentralForce(ToBt(rb.pendingForce_));
    b.body->applyTorque(ToBt(rb.pendingTorque_));
    rb.pendingForce_ = Vector3(0.0f);
    rb.pendingTorque_ = Vector3(0.0f);
  }
  PlaceTriggers(b);
}

btVector3 LinearFactor(RigidbodyConstraints c) {
  using RC = RigidbodyConstraints;
  return {HasAny(c, RC::FreezePositionX) ? 0.0f : 1.0f,
          HasAny(c, RC::FreezePositionY) ? 0.0f : 1.0f,
          HasAny(c, RC::FreezePositionZ) ? 0.0f : 1.0f};
}
btVector3 AngularFactor(RigidbodyConstraints c) {
  using RC = RigidbodyConstraints;
  return {HasAny(c, RC::FreezeRotationX) ? 0.0f : 1.0f,
          HasAny(c, RC::FreezeRotationY) ? 0.0f : 1.0f,
          HasAny(c, RC::FreezeRotationZ) ? 0.0f : 1.0f};
}

void WorldImpl::ApplyBodySettings(BodyRec& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  float mass = rb.mass_;
  if (!std::isfinite(mass) || mass <= 0.0f) {
    const float used = std::isfinite(mass) && mass < 0.0f ? -mass : 1.0f;
    if ((b.reported & 1u) == 0) {
      Log::Errorf(
          "Rigidbody on '{}': field 'mass' is {:g}, but it must be a positive finite "
          "number; using {:g}",
          rb.gameObject().name(), mass, used);
      b.reported |= 1u;
    }
    mass = used;
  }
  b.kinematic = rb.isKinematic_;
  body.setLinearFactor(LinearFactor(rb.constraints_));
  body.setAngularFactor(AngularFactor(rb.constraints_));
  int flags = body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (b.kinematic) {
    body.setGravity(btVector3(0, 0, 0));  // before the mass goes: it scales the stored force
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.forceActivationState(DISABLE_DEACTIVATION);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    if (body.getCollisionShape() == &emptyShape) {
      inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
    } else {
      body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    }
    body.setMassProps(mass, inertia);
    body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
  }
  body.updateInertiaTensor();
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.setSleepingThresholds(0.1f, 0.1f);
  // Continuous collision for bodies that move more than their own thickness in a step.
  float thinnest = 0.0f;
  for (const ColliderRec* part : b.parts) {
    if (part->trigger) continue;
    const float th = Thickness(part->dims);
    thinnest = thinnest == 0.0f ? th : std::min(thinnest, th);
  }
  b.thickness = thinnest;
  if (thinnest > 0.0f && !b.kinematic) {
    body.setCcdMotionThreshold(thinnest);
    body.setCcdSweptSphereRadius(0.9f * thinnest);
  } else {
    body.setCcdMotionThreshold(0.0f);
  }
  for (const ColliderRec* part : b.parts) {
    if (part->trigger) continue;
    body.setFriction(Friction(part->collider->material()));
    body.setRestitution(Bounce(part->collider->material()));
    break;
  }
}

void WorldImpl::SyncBodyPlacement(BodyRec& b, bool forStep, float dt) {
  Transform& t = *b.transform;
  const std::uint64_t version = t.worldVersion();
  if (version != b.seenVersion) {
    const Vector3 localPosition = t.localPosition();
    const Quaternion localRotation = t.localRotation();
    const Transform* parent = t.parent();
    // Same local placement under the same parent: the parent moved and carries the body.
    const bool carried = !b.kinematic && parent != nullptr && parent == b.seenParent &&
                         localPosition == b.seenLocalPosition &&
                         localRotation == b.seenLocalRotation;
    if (carried && !forStep) return;  // the step lends it the parent's motion
    const Vector3 target = t.position();
    const Quaternion targetRotation = t.rotation();
    const btTransform current = ObjectFrame(b);
    const Vector3 delta = target - ToVec(current.getOrigin());
    const bool jump = glm::length(delta) > kTeleportDistance;
    if (carried && !jump && dt > 0.0f) {
      b.carried = delta / dt;
      SetObjectFrame(b, btTransform(ToBt(targetRotation), current.getOrigin()));
    } else {
      SetObjectFrame(b, ToBt(target, targetRotation));
      // A dynamic body keeps its velocity; a kinematic one moved a short way travels there
      // within the step (so it pushes and carries), a long way is placed there.
      if (!b.kinematic || jump) b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    }
    if (!b.kinematic) b.body->activate(true);
    b.seenVersion = version;
    b.seenLocalPosition = localPosition;
    b.seenLocalRotation = localRotation;
    b.seenParent = parent;
    if (b.inWorld) world.updateSingleAabb(b.body.get());
    PlaceTriggers(b);
  }
  if (forStep && (b.hasMovePosition || b.hasMoveRotation)) {
    const btTransform current = ObjectFrame(b);
    btTransform target = current;
    if (b.hasMovePosition) target.setOrigin(ToBt(b.movePosition));
    if (b.hasMoveRotation) target.setRotation(ToBt(b.moveRotation));
    SetObjectFrame(b, target);
    if (!b.kinematic) {
      b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
      b.body->activate(true);
    }
    b.hasMovePosition = false;
    b.hasMoveRotation = false;
    b.writeBack = true;
    if (b.inWorld) world.updateSingleAabb(b.body.get());
    PlaceTriggers(b);
  }
}

// Re-adds an object so that the broadphase asks the pair filter again (after a layer change or
// a lifted ignore: pairs refused before are made now).
void WorldImpl::RefreshPairs(btCollisionObject& o, BodyRec* body) {
  if (body != nullptr) {
    world.removeRigidBody(body->body.get());
    world.addRigidBody(body->body.get(), kGroup, kMask);
    if (!body->kinematic) body->body->activate(true);
  } else {
    world.removeCollisionObject(&o);
    world.addCollisionObject(&o, kGroup, kMask);
  }
}

void WorldImpl::Sync(bool forStep, float dt) {
  std::vector<BodyRec*> layerChanged;
  const bool recordWork = recordsDirty;
  recordsDirty = false;
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    // Most colliders neither moved nor changed: one number read each. Layers are followed at
    // steps only (queries read them live).
    const std::uint64_t version = watches[i].transform->worldVersion();
    const bool moved = version != watches[i].seen;
    if (!moved && !forStep && !recordWork) continue;
    ColliderRec& rec = *colliders[i];
    if (!moved && !rec.needsOwner && !rec.needsShape && !rec.needsAttach && !rec.needsPlacement &&
        !forStep) {
      continue;
    }
    if (moved && !rec.needsOwner && !SameChain(rec)) rec.needsOwner = true;
    if (moved && !rec.needsShape && rec.transform->lossyScale() != rec.builtScale)
      rec.needsShape = true;
    if (rec.needsOwner) {
      rec.needsOwner = false;
      StoreChain(rec);
      SetOwner(rec, FindOwner(rec));
    }
    if (rec.needsShape) {
      rec.needsShape = false;
      BuildShape(rec);
      rec.needsAttach = true;
    }
    if (forStep) {
      const int layer = rec.collider->gameObject().layer();
      if (layer != rec.layer) {
        rec.layer = layer;
        if (rec.inWorld) RefreshPairs(*rec.object, nullptr);
        if (rec.owner != nullptr && !rec.trigger) layerChanged.push_back(rec.owner);
      }
    }
    if (rec.needsAttach) {
      rec.needsAttach = false;
      Attach(rec);
    }
    if (moved || rec.needsPlacement) {
      watches[i].seen = version;
      Place(rec);
    }
  }
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    BodyRec& b = *bodies[i];
    if (b.rb->settingsDirty_) {
      b.rb->settingsDirty_ = false;
      b.reported = 0;
      if (b.body && b.rb->isKinematic_ != b.kinematic) {
        b.needsRebuild = true;
      } else if (b.body) {
        ApplyBodySettings(b);
      }
    }
    if (b.needsRebuild) {
      RebuildBody(b);
    } else if (std::find(layerChanged.begin(), layerChanged.end(), &b) != layerChanged.end()) {
      RebuildBody(b);  // recounts its layers and makes its pairs again
    }
    SyncBodyPlacement(b, forStep, dt);
  }
  for (const MatrixChange& change : matrixChanges) {
    const std::uint32_t both = (1u << change.layer1) | (1u << change.layer2);
    for (auto& b : bodies) {
      if (!b->inWorld || b->kinematic) continue;
      bool touched = (b->layers & both) != 0;
      for (const ColliderRec* part : b->parts)
        touched = touched || ((1u << part->layer) & both) != 0;
      if (touched) b->body->activate(true);
    }
    if (!change.lifted) continue;
    // Re-adding the objects of one of the two layers makes every pair between them again.
    for (auto& rec : colliders) {
      if (rec->inWorld && rec->layer == change.layer1) RefreshPairs(*rec->object, nullptr);
    }
    for (auto& b : bodies) {
      if (b->inWorld && (b->layers & (1u << change.layer1)) != 0) RefreshPairs(*b->body, b.get());
    }
  }
  matrixChanges.clear();
  graveyard.clear();
}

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

void WorldImpl::GatherContacts() {
  gathered.clear();
  const int manifoldCount = dispatcher.getNumManifolds();
  for (int m = 0; m < manifoldCount; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    const int count = manifold->getNumContacts();
    if (count == 0) continue;
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    for (int p = 0; p < count; ++p) {
      const btManifoldPoint& pt = manifold->getContactPoint(p);
      if (pt.getDistance() > kContactOffset) continue;
      ColliderRec* r0 = PartOf(o0, pt.m_index0);
      ColliderRec* r1 = PartOf(o1, pt.m_index1);
      if (r0 == nullptr || r1 == nullptr || r0 == r1) continue;
      const bool trigger = r0->trigger || r1->trigger;
      const bool anyBody = r0->owner != nullptr || r1->owner != nullptr;
      const bool anyDynamic = (r0->owner != nullptr && !r0->owner->kinematic) ||
                              (r1->owner != nullptr && !r1->owner->kinematic);
      if (!anyBody || (!trigger && !anyDynamic) || (r0->owner != nullptr && r0->owner == r1->owner))
        continue;
      Vector3 normal = ToVec(pt.m_normalWorldOnB);  // from 1 towards 0
      const Vector3 point = ToVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      if (r0->key > r1->key) {
        std::swap(r0, r1);
        normal = -normal;
      }
      gathered.push_back({r0, r1, trigger, point, normal, pt.getDistance()});
    }
  }
  std::stable_sort(gathered.begin(), gathered.end(),
                   [](const GatheredPoint& x, const GatheredPoint& y) {
                     if (x.a->key != y.a->key) return x.a->key < y.a->key;
                     if (x.b->key != y.b->key) return x.b->key < y.b->key;
                     return x.trigger < y.trigger;
                   });

  // One entry per pair, compared with the previous step's list (both sorted the same way).
  scratch.clear();
  points.clear();
  for (std::size_t i = 0; i < gathered.size();) {
    ContactEntry e;
    e.a = gathered[i].a;
    e.b = gathered[i].b;
    e.trigger = gathered[i].trigger;
    e.firstPoint = static_cast<std::uint32_t>(points.size());
    while (i < gathered.size() && gathered[i].a == e.a && gathered[i].b == e.b &&
           gathered[i].trigger == e.trigger) {
      points.push_back(gathered[i]);
      ++i;
    }
    e.pointCount = static_cast<std::uint32_t>(points.size()) - e.firstPoint;
    const auto velocity = [](const ColliderRec* r) {
      return r->owner != nullptr ? r->owner->stepVelocity : Vector3(0.0f);
    };
    e.velocityA = velocity(e.a);
    e.velocityB = velocity(e.b);
    scratch.push_back(e);
  }
  const auto less = [](const ContactEntry& x, const ContactEntry& y) {
    if (x.a->key != y.a->key) return x.a->key < y.a->key;
    if (x.b->key != y.b->key) return x.b->key < y.b->key;
    return x.trigger < y.trigger;
  };
  std::erase_if(contacts, [](const ContactEntry& e) { return e.removed; });
  std::size_t p = 0;
  for (ContactEntry& e : scratch) {
    while (p < contacts.size() && less(contacts[p], e))
      exits.push_back(MakeExit(contacts[p++], false));
    if (p < contacts.size() && !less(e, contacts[p])) {
      e.existed = true;
      ++p;
    }
  }
  while (p < contacts.size()) exits.push_back(MakeExit(contacts[p++], false));
  for (const ContactEntry& e : contacts) {
    --e.a->touching;
    --e.b->touching;
  }
  contacts.swap(scratch);
  for (const ContactEntry& e : contacts) {
    ++e.a->touching;
    ++e.b->touching;
  }
}

PendingExit WorldImpl::MakeExit(const ContactEntry& c, bool strict) {
  PendingExit e;
  e.a = Ref<Collider>(c.a->collider);
  e.b = Ref<Collider>(c.b->collider);
  e.bodyA = Ref<Rigidbody>(c.a->owner != nullptr ? c.a->owner->rb : nullptr);
  e.bodyB = Ref<Rigidbody>(c.b->owner != nullptr ? c.b->owner->rb : nullptr);
  e.trigger = c.trigger;
  e.toA = c.existed || (c.reached & 1u) != 0;
  e.toB = c.existed || (c.reached & 2u) != 0;
  e.strict = strict;
  return e;
}

void WorldImpl::DeliverContacts() {
  // Exits of contacts that ended in this step come first.
  std::vector<PendingExit> ended;
  ended.swap(exits);
  for (const PendingExit& e : ended) DeliverExit(e);
  delivering = true;
  for (std::size_t i = 0; i < contacts.size(); ++i) {
    if (contacts[i].removed) continue;
    Deliver(contacts[i], contacts[i].existed ? ContactKind::Stay : ContactKind::Enter);
  }
  delivering = false;
  // Colliders that left during the callbacks marked their contacts; their records are gone.
  std::erase_if(contacts, [](const ContactEntry& e) { return e.removed; });
}

void WorldImpl::Deliver(ContactEntry& c, ContactKind kind) {
  c.reached |= 1u;
  DeliverSide(kind, c.trigger, *c.a, *c.b, c, 1.0f);
  if (c.removed) return;  // a callback took one side out of the world; its exit is queued
  c.reached |= 2u;
  DeliverSide(kind, c.trigger, *c.b, *c.a, c, -1.0f);
}

template <class F>
void WorldImpl::CallAll(GameObject& go, bool strict, F&& call) {
  if (!go.alive() || !go.activeInHierarchy()) return;
  if (strict && (go.destroyPending() || (go.scene() != nullptr && !go.scene()->isLoaded()))) return;
  const Ref<GameObject> guard(&go);
  for (std::size_t i = 0; guard && i < go.components().size(); ++i) {
    Component* comp = go.components()[i].get();
    if (comp->alive() && comp->IsBehaviour()) call(*comp);
  }
}

void WorldImpl::DeliverSide(ContactKind kind, bool trigger, ColliderRec& self, ColliderRec& other,
                            const ContactEntry& c, float normalSign) {
  Collider& selfCollider = *self.collider;
  Collider& otherCollider = *other.collider;
  GameObject& selfObject = selfCollider.gameObject();
  GameObject* bodyObject = self.owner != nullptr ? &self.owner->rb->gameObject() : nullptr;
  if (bodyObject == &selfObject) bodyObject = nullptr;
  const Ref<Collider> otherRef(&otherCollider);
  const Ref<GameObject> bodyRef(bodyObject);
  if (trigger) {
    const auto call = [&](Component& comp) {
      if (!otherRef) return;
      if (kind == ContactKind::Enter) {
        comp.OnTriggerEnter(otherCollider);
      } else {
        comp.OnTriggerStay(otherCollider);
      }
    };
    CallAll(selfObject, false, call);
    if (bodyRef) CallAll(*bodyRef, false, call);
    return;
  }
  Rigidbody* otherBody = other.owner != nullptr ? other.owner->rb : nullptr;
  Collision col;
  col.collider = &otherCollider;
  col.rigidbody = otherBody;
  col.gameObject = otherBody != nullptr ? &otherBody->gameObject() : &otherCollider.gameObject();
  col.transform = &col.gameObject->transform();
  const bool selfIsA = &self == c.a;
  col.relativeVelocity = selfIsA ? c.velocityB - c.velocityA : c.velocityA - c.velocityB;
  col.contacts.reserve(c.pointCount);
  for (std::uint32_t i = 0; i < c.pointCount; ++i) {
    const GatheredPoint& p = points[c.firstPoint + i];
    col.contacts.push_back(
        {p.point, p.normal * normalSign, p.separation, &selfCollider, &otherCollider});
  }
  const auto call = [&](Component& comp) {
    if (!otherRef) return;
    if (kind == ContactKind::Enter) {
      comp.OnCollisionEnter(col);
    } else {
      comp.OnCollisionStay(col);
    }
  };
  CallAll(selfObject, false, call);
  if (bodyRef) CallAll(*bodyRef, false, call);
}

void WorldImpl::DeliverExit(const PendingExit& e) {
  const auto side = [&](const Ref<Collider>& selfRef, const Ref<Rigidbody>& selfBody,
                        const Ref<Collider>& otherRef, const Ref<Rigidbody>& otherBody) {
    if (!selfRef || !otherRef) return;
    Collider& other = *otherRef;
    GameObject& selfObject = selfRef->gameObject();
    GameObject* bodyObject = selfBody ? &selfBody->gameObject() : nullptr;
    if (bodyObject == &selfObject) bodyObject = nullptr;
    const Ref<GameObject> bodyRef(bodyObject);
    if (e.trigger) {
      const auto call = [&](Component& comp) {
        if (otherRef) comp.OnTriggerExit(other);
      };
      CallAll(selfObject, e.strict, call);
      if (bodyRef) CallAll(*bodyRef, e.strict, call);
      return;
    }
    Collision col;
    col.collider = &other;
    col.rigidbody = otherBody.get();
    col.gameObject = otherBody ? &otherBody->gameObject() : &other.gameObject();
    col.transform = &col.gameObject->transform();
    const auto call = [&](Component& comp) {
      if (otherRef) comp.OnCollisionExit(col);
    };
    CallAll(selfObject, e.strict, call);
    if (bodyRef) CallAll(*bodyRef, e.strict, call);
  };
  if (e.toA) side(e.a, e.bodyA, e.b, e.bodyB);
  if (e.toB) side(e.b, e.bodyB, e.a, e.bodyA);
}

// -----------------------------------------------------------------------------------------------
// Queries

std::vector<ColliderRec*> WorldImpl::Overlap(btCollisionShape& shape, const btTransform& at,
                                             int mask, bool triggers) {
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(at);
  struct Callback final : public btCollisionWorld::ContactResultCallback {
    const WorldImpl* w = nullptr;
    const btCollisionObject* probe = nullptr;
    int mask = 0;
    bool triggers = false;
    std::vector<ColliderRec*> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (o->getUserIndex() == kColliderObject) {
        return WorldImpl::Accepts(static_cast<const ColliderRec*>(o->getUserPointer()), mask,
                                  triggers);
      }
      return o->getUserIndex() == kBodyObject;  // its parts are filtered one by one
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
      const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
      ColliderRec* rec = RecOfShape(other->getCollisionShape());
      if (cp.getDistance() <= 0.0f && w->Accepts(rec, mask, triggers)) found.push_back(rec);
      return 0;
    }
  } cb;
  cb.w = this;
  cb.probe = &probe;
  cb.mask = mask;
  cb.triggers = triggers;
  world.contactTest(&probe, cb);
  std::sort(cb.found.begin(), cb.found.end(),
            [](const ColliderRec* x, const ColliderRec* y) { return x->key < y->key; });
  cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
  return std::move(cb.found);
}

}  // namespace physics_detail

using physics_detail::ColliderRec;
using physics_detail::ToBt;
using physics_detail::ToVec;
using physics_detail::WorldImpl;

// -----------------------------------------------------------------------------------------------
// PhysicsWorld

namespace {
Engine* g_cachedEngine = nullptr;
PhysicsWorld* g_cachedWorld = nullptr;
}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<WorldImpl>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
  if (g_cachedWorld == this) {
    g_cachedWorld = nullptr;
    g_cachedEngine = nullptr;
  }
  for (auto& rec : impl_->colliders) {
    rec->collider->rec_ = nullptr;
    rec->collider->world_ = nullptr;
  }
  for (auto& b : impl_->bodies) {
    b->rb->rec_ = nullptr;
    b->rb->world_ = nullptr;
  }
}

PhysicsWorld& PhysicsWorld::Get() {
  Engine& engine = Engine::Current();
  if (g_cachedEngine == &engine && g_cachedWorld != nullptr) return *g_cachedWorld;
  PhysicsWorld* world = engine.GetSystem<PhysicsWorld>();
  if (world == nullptr) {
    auto made = std::make_shared<PhysicsWorld>();
    world = made.get();
    engine.AddSystem(std::move(made));
  }
  g_cachedEngine = &engine;
  g_cachedWorld = world;
  return *world;
}

void PhysicsWorld::FixedStep(float dt) {
  if (!(dt > 0.0f)) return;
  WorldImpl& w = *impl_;
  w.Sync(true, dt);
  w.BeforeStep(dt);
  w.world.StepExactly(dt, w.Substeps(dt));
  w.AfterStep();
  w.GatherContacts();
  w.DeliverContacts();
}

void PhysicsWorld::ComponentDestroyed(Component& component) {
  if (auto* c = dynamic_cast<Collider*>(&component); c != nullptr && c->world_ == this) Remove(*c);
  if (auto* rb = dynamic_cast<Rigidbody*>(&component); rb != nullptr && rb->world_ == this)
    Remove(*rb);
}

void PhysicsWorld::Add(Collider& collider) {
  impl_->AddCollider(collider);
}
void PhysicsWorld::Remove(Collider& collider) {
  impl_->RemoveCollider(collider);
}
void PhysicsWorld::Add(Rigidbody& body) {
  impl_->AddBody(body);
}
void PhysicsWorld::Remove(Rigidbody& body) {
  impl_->RemoveBody(body);
}

Rigidbody* PhysicsWorld::BodyOf(const Collider& collider) const {
  if (collider.rec_ == nullptr) return nullptr;
  physics_detail::BodyRec* b = impl_->FindOwner(*collider.rec_);
  return b != nullptr ? b->rb : nullptr;
}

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

void PhysicsWorld::SyncTransforms() {
  impl_->Sync(false, 0.0f);
}

std::size_t PhysicsWorld::colliderCount() const {
  return impl_->colliders.size();
}
std::size_t PhysicsWorld::bodyCount() const {
  return impl_->bodies.size();
}
std::size_t PhysicsWorld::contactCount() const {
  return impl_->contacts.size();
}

namespace {

constexpr float kLongestRay = 1.0e4f;

RaycastHit MakeHit(const ColliderRec& rec, const Vector3& point, const Vector3& normal,
                   float distance) {
  RaycastHit h;
  h.point = point;
  h.normal = normal;
  h.distance = distance;
  h.collider = rec.collider;
  h.rigidbody = rec.owner != nullptr ? rec.owner->rb : nullptr;
  h.transform = h.rigidbody != nullptr ? &h.rigidbody->transform() : &rec.collider->transform();
  return h;
}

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
    const int child = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRec* rec = WorldImpl::PartOf(r.m_collisionObject, child);
    if (!w->Accepts(rec, mask, triggers)) return m_closestHitFraction;
    // A ray that starts inside a shape does not hit it.
    const btTransform placement = rec->owner != nullptr && !rec->trigger
                                      ? WorldImpl::ObjectFrame(*rec->owner) * rec->local
                                      : rec->object->getWorldTransform();
    if (physics_detail::ShapeContainsPoint(*rec, placement, from)) return m_closestHitFraction;
    const btVector3 normal =
        normalInWorldSpace
            ? r.m_hitNormalLocal
            : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hits.push_back({rec, r.m_hitFraction, normal});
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
  if (!physics_detail::Finite(origin) || !(length > 1e-8f) || !std::isfinite(length) ||
      !(maxDistance > 0.0f)) {
    return false;
  }
  w.Sync(false, 0.0f);
  reach = std::min(maxDistance, kLongestRay);
  cb.w = &w;
  cb.mask = layerMask;
  cb.triggers = w.HitsTriggers(triggers);
  cb.all = all;
  cb.from = ToBt(origin);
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
  const RayCallback::Hit* best = nullptr;
  for (const auto& h : cb.hits) {
    if (best == nullptr || h.fraction < best->fraction ||
        (h.fraction == best->fraction && h.rec->key < best->rec->key)) {
      best = &h;
    }
  }
  if (best == nullptr) return false;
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
  const Vector3 half = glm::max(glm::abs(halfExtents), Vector3(physics_detail::kMinDimension));
  btBoxShape box(ToBt(half));
  box.setMargin(std::min(physics_detail::kBoxMargin, 0.25f * std::min({half.x, half.y, half.z})));
  const Quaternion q =
      glm::length(orientation) > 0.0f ? glm::normalize(orientation) : IdentityRotation();
  for (ColliderRec* rec :
       impl_->Overlap(box, ToBt(center, q), layerMask, impl_->HitsTriggers(triggers))) {
    out.push_back(rec->collider);
  }
  return out;
}

// -----------------------------------------------------------------------------------------------
// Physics facade

Vector3 Physics::gravity() {
  return PhysicsWorld::Get().gravity();
}
void Physics::set_gravity(const Vector3& value) {
  if (!physics_detail::Finite(value)) {
    Log::Errorf("Physics gravity {} is not finite; kept {}", physics_detail::Format(value),
                physics_detail::Format(gravity()));
    return;
  }
  PhysicsWorld::Get().set_gravity(value);
}
bool Physics::queriesHitTriggers() {
  return PhysicsWorld::Get().queriesHitTriggers;
}
void Physics::set_queriesHitTriggers(bool value) {
  PhysicsWorld::Get().queriesHitTriggers = value;
}
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  PhysicsWorld::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  return PhysicsWorld::Get().GetIgnoreLayerCollision(layer1, layer2);
}
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}
std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, triggers);
}
std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().OverlapBox(center, halfExtents, orientation, layerMask, triggers);
}
bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
  return !PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, triggers).empty();
}
void Physics::SyncTransforms() {
  PhysicsWorld::Get().SyncTransforms();
}

}  // namespace zg::engine

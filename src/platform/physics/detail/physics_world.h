// The physics world's insides, shared by the physics sources of src/platform/physics/: Bullet's
// world and its callbacks, the records of every collider and body, the contacts of the last step,
// and the small helpers several of those sources use. Included only by them.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/detail/physics_internal.h"
#include "platform/physics/physics.h"

namespace zg::engine {

class GameObject;

namespace physics_detail {

inline constexpr int kGroup = btBroadphaseProxy::DefaultFilter;
inline constexpr int kMask = btBroadphaseProxy::AllFilter;

inline ColliderRec* RecOfShape(const btCollisionShape* shape) {
  return shape != nullptr ? static_cast<ColliderRec*>(shape->getUserPointer()) : nullptr;
}

inline float Friction(const PhysicsMaterial& m) {
  return std::isfinite(m.dynamicFriction) ? std::max(0.0f, m.dynamicFriction) : 0.6f;
}
inline float Bounce(const PhysicsMaterial& m) {
  return std::isfinite(m.bounciness) ? std::clamp(m.bounciness, 0.0f, 1.0f) : 0.0f;
}

inline bool NearlySame(const btTransform& a, const btTransform& b) {
  constexpr btScalar kEps = 1e-5f;
  if ((a.getOrigin() - b.getOrigin()).length2() > kEps * kEps) return false;
  const btQuaternion qa = a.getRotation();
  const btQuaternion qb = b.getRotation();
  return std::abs(std::abs(qa.dot(qb)) - 1.0f) < kEps;
}

// A vector as "(x, y, z)" for log lines.
std::string Format(const Vector3& v);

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

// Bullet keeps pools of contact manifolds and collision algorithms, made whole at the start
// (4,096 of each by default, 4.4 MB). A level has a few dozen touching pairs at most (under ten
// in the Brazil levels); past its pool Bullet takes further ones from the heap, so a small pool
// only limits what is made in advance.
inline btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

struct WorldImpl {
  explicit WorldImpl(PhysicsWorld& owner);
  ~WorldImpl();

  PhysicsWorld& owner;
  PairFilter filter{this};
  btDefaultCollisionConfiguration config{PoolSizes()};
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

}  // namespace physics_detail
}  // namespace zg::engine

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
//
// The parts of the world live beside this file: physics_sync.cpp (step 1, and before each query),
// physics_step.cpp (steps 2 to 4), physics_contacts.cpp (step 5), physics_filter.cpp (the pair
// rule, contact materials, the seam fix and the layer matrix), physics_records.cpp (records join
// and leave), physics_shapes.cpp and physics_queries.cpp; detail/physics_world.h holds what they
// share.
#include "platform/physics/physics.h"

#include <memory>
#include <utility>

#include "platform/base/log.h"
#include "platform/physics/detail/physics_world.h"

namespace zg::engine {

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

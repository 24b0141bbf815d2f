// The physics layer: world settings, the layer collision matrix, queries, and what contact
// callbacks receive. Built on Bullet; no Bullet type appears here. See docs/physics.md.
//
// Units are metres, kilograms and seconds; gravity is (0, -9.81, 0) unless set. The world steps
// once per engine fixed step (0.02 s by default, scaled time) and then delivers contacts:
//   OnTriggerEnter/Stay/Exit(Collider& other)   when either side is a trigger
//   OnCollisionEnter/Stay/Exit(Collision&)      when both are solid
// to every component of both objects (also disabled components, so a contact can enable one),
// and, for a collider on a child of a body, to the body's object too. A contact needs a body on
// at least one side; a solid contact needs a dynamic (non-kinematic) body on one side. Exit is
// also delivered when one side is disabled, deactivated or destroyed, at that moment. Contacts
// arrive in a fixed order (by the creation order of the colliders), so equal runs give equal
// callbacks.
//
// The world is made on first use for the current Engine (PhysicsWorld::Get), so tests and scenes
// need no set-up.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace zg::engine {

class GameObject;
class Transform;
namespace physics_detail {
struct WorldImpl;
}

// Whether a query finds trigger colliders. UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

struct RaycastHit {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};  // surface normal at the hit, pointing back at the ray
  float distance = 0.0f;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider is a part of, if any
  Transform* transform = nullptr;  // the body's transform, else the collider's
};

struct ContactPoint {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};     // points from the other collider towards this one
  float separation = 0.0f;  // negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What OnCollision* receives: the other side of the contact. Pointers are valid for the call.
struct Collision {
  Collider* collider = nullptr;        // the other collider
  Rigidbody* rigidbody = nullptr;      // the body it is a part of, if any
  GameObject* gameObject = nullptr;    // the body's object, else the collider's
  Transform* transform = nullptr;      // the body's transform, else the collider's
  std::vector<ContactPoint> contacts;  // empty on exit
  // Velocity of the other side relative to this one (other − this) when the step began: the
  // impact speed on enter.
  Vector3 relativeVelocity{0.0f};

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const {
    return contacts.at(static_cast<std::size_t>(index));
  }
};

class Physics {
 public:
  // Masks: bit n stands for layer n.
  static constexpr int kAllLayers = -1;
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

  static Vector3 gravity();
  static void set_gravity(const Vector3& value);
  // Whether queries with QueryTriggerInteraction::UseGlobal find triggers (true by default).
  static bool queriesHitTriggers();
  static void set_queriesHitTriggers(bool value);

  // Layer collision matrix. Takes effect at the next step; queries are not affected.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // Nearest hit along the ray within maxDistance. A ray that starts inside a shape does not hit
  // that shape.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every hit along the ray, nearest first (one per collider).
  static std::vector<RaycastHit> RaycastAll(
      const Vector3& origin, const Vector3& direction,
      float maxDistance = std::numeric_limits<float>::infinity(),
      int layerMask = kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Colliders that overlap the shape, in creation order.
  static std::vector<Collider*> OverlapSphere(
      const Vector3& center, float radius, int layerMask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(
      const Vector3& center, const Vector3& halfExtents,
      const Quaternion& orientation = IdentityRotation(), int layerMask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CheckSphere(const Vector3& center, float radius,
                          int layerMask = kDefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Hands transforms moved by code to physics now (queries and steps do it themselves).
  static void SyncTransforms();
};

// The physics world of one Engine: an engine system that steps on each fixed step.
class PhysicsWorld final : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the current engine, made and added to it on first use.
  static PhysicsWorld& Get();

  void FixedStep(float dt) override;
  void ComponentDestroyed(Component& component) override;

  Vector3 gravity() const { return gravity_; }
  void set_gravity(const Vector3& value) { gravity_ = value; }
  bool queriesHitTriggers = true;

  void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;

  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers, RaycastHit* hit);
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                     float maxDistance, int layerMask,
                                     QueryTriggerInteraction triggers);
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask,
                                       QueryTriggerInteraction triggers);
  std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                    const Quaternion& orientation, int layerMask,
                                    QueryTriggerInteraction triggers);
  void SyncTransforms();

  // Counts for tests and tools.
  std::size_t colliderCount() const;
  std::size_t bodyCount() const;
  std::size_t contactCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend struct physics_detail::WorldImpl;

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  // The nearest body at or above the collider that is in this world.
  Rigidbody* BodyOf(const Collider& collider) const;

  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  std::unique_ptr<physics_detail::WorldImpl> impl_;
};

}  // namespace zg::engine

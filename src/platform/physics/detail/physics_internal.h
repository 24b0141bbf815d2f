// Inside the physics layer: the records that tie colliders and bodies to Bullet objects, shape
// checking, and conversions. Included only by the physics sources of src/platform/.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/detail/physics_bullet.h"
#include "platform/physics/rigidbody.h"

namespace zg::engine {
class Transform;
}

namespace zg::engine::physics_detail {

// Shapes closer than this count as touching (a contact, a trigger overlap).
inline constexpr float kContactOffset = 0.01f;
// Bullet rounds box corners by this margin (kept inside the box, so sizes stay exact).
inline constexpr float kBoxMargin = 0.01f;
// The smallest shape dimension physics builds; smaller ones (a zero scale) are raised to it.
inline constexpr float kMinDimension = 0.001f;
// A body moved by code farther than this within one step is placed there without the carrying
// velocity (a respawn, not a ride).
inline constexpr float kTeleportDistance = 2.0f;

inline btVector3 ToBt(const Vector3& v) {
  return {v.x, v.y, v.z};
}
inline Vector3 ToVec(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quaternion ToQuat(const btQuaternion& q) {
  return Quaternion{q.w(), q.x(), q.y(), q.z()};
}
inline btTransform ToBt(const Vector3& position, const Quaternion& rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}

inline bool Finite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A collider's shape values after checking, before the transform's scale.
struct ShapeDims {
  ColliderShape kind = ColliderShape::Box;
  Vector3 center{0.0f};
  Vector3 halfExtents{0.5f};  // box
  float radius = 0.5f;        // sphere, capsule
  float height = 2.0f;        // capsule, full length
  int direction = 1;          // capsule axis
};

// Reports a bad field: its name, the value found, the value used instead and the rule broken.
using BadFieldReport = std::function<void(const char* field, const std::string& found,
                                          const std::string& used, const char* rule)>;

// Reads the shape values of a collider, replacing bad ones (see collider.h); each replacement
// is reported when report is given.
ShapeDims CheckedDims(const Collider& collider, const BadFieldReport* report);

// A shape placed in the world: centre, rotation and dimensions with the scale applied.
struct WorldShape {
  Vector3 center{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  ShapeDims dims;  // scaled; center unused
};
WorldShape PlaceShape(const ShapeDims& dims, const Transform& transform);

struct BodyRec;
struct WorldImpl;

// Bullet's object user index tells what its user pointer holds.
inline constexpr int kColliderObject = 1;  // a ColliderRec (static collider, trigger of a body)
inline constexpr int kBodyObject = 2;      // a BodyRec

struct ColliderRec {
  WorldImpl* world = nullptr;
  Collider* collider = nullptr;
  Transform* transform = nullptr;
  std::int64_t key = 0;  // creation order of the collider: the order of contacts
  BodyRec* owner = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  // Static colliders and triggers on a body have a collision object of their own; the solid
  // parts of a body are children of the body's compound shape.
  std::unique_ptr<btCollisionObject> object;
  btTransform local = btTransform::getIdentity();  // placement in the owner's object frame
  Vector3 builtScale{1.0f};
  ShapeDims dims;  // checked, unscaled
  float volume = 1.0f;
  std::size_t index = 0;                // place in the world's list
  std::vector<const Transform*> chain;  // the parents when ownership was decided
  int layer = 0;
  int touching = 0;      // contacts it is in after the last step
  bool trigger = false;  // as built
  bool needsOwner = true;
  bool needsShape = true;
  bool needsAttach = true;
  bool needsPlacement = true;
  bool inWorld = false;
  std::uint32_t reported = 0;  // fields whose bad values were logged
};

// A collider's shape values changed: rebuilt before the next step or query.
void ShapeChanged(ColliderRec& rec);

// Whether a point lies inside a collider's shape placed at `placement`.
bool ShapeContainsPoint(const ColliderRec& rec, const btTransform& placement, const btVector3& p);

struct BodyRec {
  WorldImpl* world = nullptr;
  Rigidbody* rb = nullptr;
  Transform* transform = nullptr;
  std::int64_t key = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderRec*> parts;  // by key
  btVector3 com{0, 0, 0};           // centre of mass in the object frame
  std::uint64_t seenVersion = 0;
  Vector3 seenLocalPosition{0.0f};
  Quaternion seenLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  const Transform* seenParent = nullptr;
  Vector3 carried{0.0f};       // velocity lent for this step by a moving parent
  Vector3 stepVelocity{0.0f};  // velocity when the step began
  std::uint32_t layers = 0;    // layers of the solid parts
  float thickness = 0.0f;      // half the thinnest solid part
  bool mixedLayers = false;
  bool kinematic = false;  // as built
  bool needsRebuild = true;
  bool inWorld = false;
  bool hasMovePosition = false;
  bool hasMoveRotation = false;
  bool writeBack = false;
  Vector3 movePosition{0.0f};
  Quaternion moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
  std::uint32_t reported = 0;
};

// Placement of a body's object: Bullet's body frame sits at the centre of mass.
inline btTransform ObjectFrameOf(const BodyRec& b) {
  return b.body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -b.com);
}

// Velocity and rotation factors of Bullet for a set of constraints (0 on a frozen axis).
btVector3 LinearFactor(RigidbodyConstraints c);
btVector3 AngularFactor(RigidbodyConstraints c);

}  // namespace zg::engine::physics_detail

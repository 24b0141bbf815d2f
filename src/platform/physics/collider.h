// Colliders: the shapes physics uses for contacts and queries.
//
// A collider with no Rigidbody on its object or above it is static: it stays where it is and
// follows its transform when code moves it. A collider on the object of a Rigidbody, or on any
// object below it, is a part of that body (the nearest one up the hierarchy) and moves with it.
// The transform's scale scales the shape. A disabled collider, or one on an inactive object, takes
// no part in contacts or queries.
//
// Shape values from content are checked when the shape is built: a size, radius or height that is
// not a positive finite number logs an error naming the object and the field and is replaced
// (non-finite: the default; negative: its absolute value; zero: 0.001). See docs/physics.md.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace zg::engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct ColliderRec;
struct WorldImpl;
}  // namespace physics_detail

// An axis-aligned box in world space.
struct Bounds {
  Vector3 center{0.0f};
  Vector3 extents{0.0f};  // half the size

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  // Points on the surface count as inside.
  bool Contains(const Vector3& point) const;
  bool Intersects(const Bounds& other) const;
  static Bounds FromMinMax(const Vector3& min, const Vector3& max);
};

// How the values of two touching colliders are combined. When the two differ, the later entry
// of Average, Minimum, Multiply, Maximum wins. The numbers are those content files store.
enum class PhysicsMaterialCombine { Average = 0, Multiply = 1, Minimum = 2, Maximum = 3 };

// Surface of a collider. The solver uses one friction value per contact, the combined
// dynamicFriction; staticFriction is kept for content that sets both.
struct PhysicsMaterial {
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0.0f;  // 0: no bounce, 1: keeps all its speed
  PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
  PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;

  bool operator==(const PhysicsMaterial&) const = default;
  template <class F>
  static void Reflect(F& f) {
    f.Field("dynamicFriction", &PhysicsMaterial::dynamicFriction);
    f.Field("staticFriction", &PhysicsMaterial::staticFriction);
    f.Field("bounciness", &PhysicsMaterial::bounciness);
    f.Field("frictionCombine", &PhysicsMaterial::frictionCombine);
    f.Field("bounceCombine", &PhysicsMaterial::bounceCombine);
  }
};

enum class ColliderShape { Box, Sphere, Capsule };

class Collider : public Component {
 public:
  ~Collider() override;

  virtual ColliderShape shape() const = 0;

  // A trigger reports overlaps (OnTrigger*) and never pushes anything.
  bool isTrigger() const { return isTrigger_; }
  void set_isTrigger(bool value);
  const PhysicsMaterial& material() const { return material_; }
  void set_material(const PhysicsMaterial& value);
  // Centre of the shape in the object's local space (scaled by the transform).
  Vector3 center() const { return center_; }
  void set_center(const Vector3& value);

  // World-space box around the shape as its transform places it now (also before the first
  // step); zero-sized while the collider is disabled or its object inactive.
  Bounds bounds() const;
  // The body this collider is a part of, or null for a static collider.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("isTrigger", &Collider::isTrigger_);
    f.Field("material", &Collider::material_);
    f.Field("center", &Collider::center_);
  }

 protected:
  // A shape value changed: the physics shape is rebuilt before the next step or query.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend struct physics_detail::WorldImpl;
  bool isTrigger_ = false;
  PhysicsMaterial material_;
  Vector3 center_{0.0f};
  PhysicsWorld* world_ = nullptr;
  physics_detail::ColliderRec* rec_ = nullptr;
};

class BoxCollider final : public Collider {
 public:
  ColliderShape shape() const override { return ColliderShape::Box; }
  // Full size along the local axes, before the transform's scale.
  Vector3 size() const { return size_; }
  void set_size(const Vector3& value);

  template <class F>
  static void Reflect(F& f) {
    Collider::Reflect(f);
    f.Field("size", &BoxCollider::size_);
  }

 private:
  Vector3 size_{1.0f};
};

class SphereCollider final : public Collider {
 public:
  ColliderShape shape() const override { return ColliderShape::Sphere; }
  // Scaled by the largest of the transform's three scale factors.
  float radius() const { return radius_; }
  void set_radius(float value);

  template <class F>
  static void Reflect(F& f) {
    Collider::Reflect(f);
    f.Field("radius", &SphereCollider::radius_);
  }

 private:
  float radius_ = 0.5f;
};

// A capsule along one local axis: direction 0 = x, 1 = y, 2 = z. The height is the full length,
// end caps included; a height below twice the radius makes a sphere.
class CapsuleCollider final : public Collider {
 public:
  ColliderShape shape() const override { return ColliderShape::Capsule; }
  float radius() const { return radius_; }
  void set_radius(float value);
  float height() const { return height_; }
  void set_height(float value);
  int direction() const { return direction_; }
  void set_direction(int value);

  template <class F>
  static void Reflect(F& f) {
    Collider::Reflect(f);
    f.Field("radius", &CapsuleCollider::radius_);
    f.Field("height", &CapsuleCollider::height_);
    f.Field("direction", &CapsuleCollider::direction_);
  }

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace zg::engine

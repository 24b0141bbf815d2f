// Rigidbody: makes its object a physics body. The body is made of the colliders on its object
// and on the objects below it (down to the next Rigidbody).
//
// A dynamic body moves under gravity, forces and contacts; after each physics step its transform
// takes the body's placement. A kinematic body (isKinematic) follows its transform, or
// MovePosition, and pushes and carries dynamic bodies as if it had infinite mass; nothing pushes
// it. A transform moved by code moves the body before the next step (a teleport that keeps the
// velocity). A body whose parent transform moves (a dog parented to a platform) is carried along
// with it.
//
// Values set before the body is in the world (an inactive object, a component just added) are
// kept and given to the body when it is made.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace zg::engine {

class PhysicsWorld;
namespace physics_detail {
struct BodyRec;
struct WorldImpl;
}  // namespace physics_detail

enum class ForceMode {
  Force = 0,           // newtons, applied over the next step (mass matters)
  Impulse = 1,         // newton seconds, applied at once (mass matters)
  VelocityChange = 2,  // added to the velocity at once (mass ignored)
  Acceleration = 5,    // units/s², applied over the next step (mass ignored)
};

// Axes a body may not move along or turn about. The numbers are those content files store.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasAny(RigidbodyConstraints value, RigidbodyConstraints flags) {
  return (static_cast<int>(value) & static_cast<int>(flags)) != 0;
}

// The side-scroller's default: held at its depth and turning only about z.
inline constexpr RigidbodyConstraints kPlaneConstraints = RigidbodyConstraints::FreezePositionZ |
                                                          RigidbodyConstraints::FreezeRotationX |
                                                          RigidbodyConstraints::FreezeRotationY;

class Rigidbody final : public Component {
 public:
  ~Rigidbody() override;

  // Mass in kilograms (> 0). A bad value logs an error and 1 is used.
  float mass() const { return mass_; }
  void set_mass(float value);
  // Linear drag: the velocity loses drag × dt of itself per step (0: none).
  float drag() const { return drag_; }
  void set_drag(float value);
  float angularDrag() const { return angularDrag_; }
  void set_angularDrag(float value);
  bool useGravity() const { return useGravity_; }
  void set_useGravity(bool value);
  bool isKinematic() const { return isKinematic_; }
  void set_isKinematic(bool value);
  RigidbodyConstraints constraints() const { return constraints_; }
  void set_constraints(RigidbodyConstraints value);

  // World velocity in units per second. Frozen axes read and stay 0. For a body carried by a
  // moving parent this is its own velocity, without the parent's motion.
  Vector3 velocity() const;
  void set_velocity(const Vector3& value);
  // Sets one component of the velocity (axis 0 = x, 1 = y, 2 = z) and keeps the other two.
  void SetVelocityOnAxis(int axis, float value);
  // World angular velocity in radians per second.
  Vector3 angularVelocity() const;
  void set_angularVelocity(const Vector3& value);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

  // Placement of the body as physics sees it (the object's world position and rotation).
  // Setting them moves the transform too.
  Vector3 position() const;
  void set_position(const Vector3& value);
  Quaternion rotation() const;
  void set_rotation(const Quaternion& value);
  // Moves the body at the next step: a kinematic body travels there within the step (pushing
  // and carrying what it meets); a dynamic body is placed there.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  // A sleeping body is not simulated until something touches it, a force or velocity is given
  // to it, or WakeUp is called. Resting bodies fall asleep on their own.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("mass", &Rigidbody::mass_);
    f.Field("drag", &Rigidbody::drag_);
    f.Field("angularDrag", &Rigidbody::angularDrag_);
    f.Field("useGravity", &Rigidbody::useGravity_);
    f.Field("isKinematic", &Rigidbody::isKinematic_);
    f.Field("constraints", &Rigidbody::constraints_);
  }

 private:
  friend class PhysicsWorld;
  friend struct physics_detail::WorldImpl;
  void SettingsChanged();

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = kPlaneConstraints;

  // Kept while there is no body in the world, handed over when it is made.
  Vector3 velocity_{0.0f};
  Vector3 angularVelocity_{0.0f};
  Vector3 pendingForce_{0.0f};  // newtons for the next step
  Vector3 pendingTorque_{0.0f};
  bool sleepRequested_ = false;

  PhysicsWorld* world_ = nullptr;
  physics_detail::BodyRec* rec_ = nullptr;
  bool settingsDirty_ = false;
};

}  // namespace zg::engine

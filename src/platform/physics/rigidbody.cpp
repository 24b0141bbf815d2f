/*
 * Puts a scripting interface over a Bullet body: settings, velocities, forces, placement and
 * sleep. While the body is in the world, velocity, force and sleep calls act on it directly;
 * before that, they collect in the component's own fields. Enabling adds the component to
 * PhysicsWorld, and disabling or destroying it takes it out again. Changes to mass, constraints or
 * the kinematic setting only raise a flag here, and MovePosition and MoveRotation leave a target
 * in the body's record for the next step.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/detail/physics_internal.h"
#include "platform/physics/physics.h"

namespace zg::engine {

ZG_REGISTER_COMPONENT(Rigidbody);

using physics_detail::Finite;
using physics_detail::ToBt;
using physics_detail::ToQuat;
using physics_detail::ToVec;

namespace {

// The Bullet body while it is in the world, else null.
btRigidBody* BodyOf(physics_detail::BodyRec* rec) {
  return rec != nullptr && rec->inWorld ? rec->body.get() : nullptr;
}

// Zeroes the components along frozen axes: with FreezePositionZ, (3, 2, 5) becomes (3, 2, 0).
Vector3 Masked(const Vector3& v, RigidbodyConstraints c) {
  return v * ToVec(physics_detail::LinearFactor(c));
}
Vector3 MaskedAngular(const Vector3& v, RigidbodyConstraints c) {
  return v * ToVec(physics_detail::AngularFactor(c));
}

// Callers return on false before changing anything, so a NaN or infinity in these vectors reaches
// neither the stored fields nor Bullet.
bool CheckFinite(const Rigidbody& rb, const char* what, const Vector3& v) {
  if (Finite(v)) return true;
  Log::Errorf("Rigidbody on '{}': {} ({:g}, {:g}, {:g}) is not finite and was ignored",
              rb.gameObject().name(), what, v.x, v.y, v.z);
  return false;
}

}  // namespace

Rigidbody::~Rigidbody() {
  // world_ starts null, so a component destroyed before it was ever enabled has nothing to leave.
  if (world_ != nullptr) world_->Remove(*this);
}

void Rigidbody::OnEnable() {
  PhysicsWorld::Get().Add(*this);
}

void Rigidbody::OnDisable() {
  if (world_ != nullptr) world_->Remove(*this);
}

void Rigidbody::SettingsChanged() {
  settingsDirty_ = true;
}

void Rigidbody::set_mass(float value) {
  mass_ = value;
  SettingsChanged();
}
void Rigidbody::set_drag(float value) {
  drag_ = value;
}
void Rigidbody::set_angularDrag(float value) {
  angularDrag_ = value;
}
void Rigidbody::set_useGravity(bool value) {
  useGravity_ = value;
  // A sleeping body is not simulated, so without the wake-up it would hang in place after gravity
  // is switched on.
  if (btRigidBody* body = BodyOf(rec_)) body->activate(true);
}
void Rigidbody::set_isKinematic(bool value) {
  if (isKinematic_ == value) return;
  isKinematic_ = value;
  SettingsChanged();
}
void Rigidbody::set_constraints(RigidbodyConstraints value) {
  constraints_ = value;
  SettingsChanged();
}

Vector3 Rigidbody::velocity() const {
  // Gravity and contacts change the velocity inside Bullet, so the live body is asked first and
  // the field serves only without one.
  if (btRigidBody* body = BodyOf(rec_)) return ToVec(body->getLinearVelocity());
  return velocity_;
}

void Rigidbody::set_velocity(const Vector3& value) {
  if (!CheckFinite(*this, "velocity", value)) return;
  const Vector3 v = Masked(value, constraints_);
  // Stored before the kinematic test, so a kinematic body keeps the value here although its Bullet
  // velocity is left alone.
  velocity_ = v;
  if (btRigidBody* body = BodyOf(rec_); body != nullptr && !rec_->kinematic) {
    body->setLinearVelocity(ToBt(v));
    // Setting zero does not wake the body, so code that stops it again and again still lets it
    // rest.
    if (v != Vector3(0.0f)) body->activate(true);
  }
}

void Rigidbody::SetVelocityOnAxis(int axis, float value) {
  if (axis < 0 || axis > 2) {
    Log::Errorf("Rigidbody on '{}': velocity axis {} must be 0 (x), 1 (y) or 2 (z)",
                gameObject().name(), axis);
    return;
  }
  // Going through velocity() and set_velocity() keeps the finite check, the masking and the
  // wake-up. Axis 1 with value 8 turns (3, -2, 0) into (3, 8, 0).
  Vector3 v = velocity();
  v[axis] = value;
  set_velocity(v);
}

Vector3 Rigidbody::angularVelocity() const {
  if (btRigidBody* body = BodyOf(rec_)) return ToVec(body->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::set_angularVelocity(const Vector3& value) {
  if (!CheckFinite(*this, "angular velocity", value)) return;
  const Vector3 w = MaskedAngular(value, constraints_);
  angularVelocity_ = w;
  if (btRigidBody* body = BodyOf(rec_); body != nullptr && !rec_->kinematic) {
    body->setAngularVelocity(ToBt(w));
    if (w != Vector3(0.0f)) body->activate(true);
  }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (isKinematic_ || !CheckFinite(*this, "force", force)) return;
  // The fallback to 1 keeps the impulse division below from dividing by zero or a negative mass.
  const float mass = std::isfinite(mass_) && mass_ > 0.0f ? mass_ : 1.0f;
  btRigidBody* body = BodyOf(rec_);
  // set_isKinematic changes isKinematic_ at once but not the record, so the two can differ for a
  // while and both are tested.
  if (body != nullptr && rec_->kinematic) return;
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration: {
      // An acceleration is turned into the force that causes it: 5 units/s² on a mass of 2 gives
      // 10 newtons.
      const Vector3 f = mode == ForceMode::Force ? force : force * mass;
      if (body != nullptr) {
        body->applyCentralForce(ToBt(f));
      } else {
        pendingForce_ += f;
      }
      break;
    }
    case ForceMode::Impulse:
    case ForceMode::VelocityChange: {
      // An impulse of 6 on a mass of 2 changes the velocity by 3. Frozen axes are cleared here
      // because setLinearVelocity takes the sum as given.
      const Vector3 dv = Masked(mode == ForceMode::Impulse ? force / mass : force, constraints_);
      if (body != nullptr) {
        body->setLinearVelocity(body->getLinearVelocity() + ToBt(dv));
      } else {
        velocity_ += dv;
      }
      break;
    }
  }
  // Bullet does not wake a sleeping body when a force is applied or its velocity set, so it is
  // done here.
  if (body != nullptr) body->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (isKinematic_ || !CheckFinite(*this, "torque", torque)) return;
  btRigidBody* body = BodyOf(rec_);
  if (body != nullptr && rec_->kinematic) return;
  switch (mode) {
    case ForceMode::Force:
      if (body != nullptr) {
        body->applyTorque(ToBt(torque));
      } else {
        pendingTorque_ += torque;
      }
      break;
    case ForceMode::Impulse:
      if (body != nullptr) {
        body->applyTorqueImpulse(ToBt(torque));
      } else {
        angularVelocity_ += MaskedAngular(torque, constraints_);
      }
      break;
    case ForceMode::Acceleration:
    case ForceMode::VelocityChange: {
      // An acceleration acts over one fixed step.
      const float scale = mode == ForceMode::Acceleration ? Time::fixedDeltaTime() : 1.0f;
      // With a fixed step of 0.02 s, an acceleration of 10 about z adds 0.2 rad/s. Inertia plays
      // no part, as the angular velocity is changed directly.
      const Vector3 dw = MaskedAngular(torque * scale, constraints_);
      if (body != nullptr) {
        body->setAngularVelocity(body->getAngularVelocity() + ToBt(dw));
      } else {
        angularVelocity_ += dw;
      }
      break;
    }
  }
  if (body != nullptr) body->activate(true);
}

Vector3 Rigidbody::position() const {
  // Asks only for a body, not that it is in the world as BodyOf does. A Bullet body's origin is
  // its centre of mass, hence the conversion to the object's frame.
  if (rec_ != nullptr && rec_->body) {
    return ToVec(physics_detail::ObjectFrameOf(*rec_).getOrigin());
  }
  return transform().position();
}

void Rigidbody::set_position(const Vector3& value) {
  // Only the transform is written, while position() prefers the body, so a read straight
  // afterwards can still give the old place.
  if (CheckFinite(*this, "position", value)) transform().set_position(value);
}

Quaternion Rigidbody::rotation() const {
  if (rec_ != nullptr && rec_->body)
    return glm::normalize(ToQuat(rec_->body->getWorldTransform().getRotation()));
  return transform().rotation();
}

void Rigidbody::set_rotation(const Quaternion& value) {
  transform().set_rotation(value);
}

void Rigidbody::MovePosition(const Vector3& position) {
  if (!CheckFinite(*this, "position", position)) return;
  // Without a record there is no step to wait for, so the object is placed at once.
  if (rec_ == nullptr) {
    transform().set_position(position);
    return;
  }
  // Only one target is held: a second call before the step replaces the first.
  rec_->hasMovePosition = true;
  rec_->movePosition = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  if (rec_ == nullptr) {
    transform().set_rotation(rotation);
    return;
  }
  rec_->hasMoveRotation = true;
  rec_->moveRotation = glm::normalize(rotation);
}

void Rigidbody::Sleep() {
  btRigidBody* body = BodyOf(rec_);
  // The request is remembered and the stored velocities cleared, so the body does not start out
  // with old motion.
  if (body == nullptr) {
    sleepRequested_ = true;
    velocity_ = Vector3(0.0f);
    angularVelocity_ = Vector3(0.0f);
    return;
  }
  if (rec_->kinematic) return;
  // Without this the body would resume its old motion on waking.
  body->setLinearVelocity(btVector3(0, 0, 0));
  body->setAngularVelocity(btVector3(0, 0, 0));
  body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  // Also cancels a Sleep() made while there was no body.
  sleepRequested_ = false;
  if (btRigidBody* body = BodyOf(rec_)) body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  // A body in WANTS_DEACTIVATION, about to fall asleep, still counts as awake.
  if (btRigidBody* body = BodyOf(rec_)) return body->getActivationState() == ISLAND_SLEEPING;
  return sleepRequested_;
}

}  // namespace zg::engine

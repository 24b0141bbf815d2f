// Bodies in Bullet (the compound of their parts, mass and settings, placement from their
// transforms) and the sync that brings every record up to date before a step or a query (step 1
// of FixedStep).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/detail/physics_world.h"

namespace zg::engine::physics_detail {

namespace {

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

}  // namespace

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
    // A body on a changed layer is rebuilt too: that recounts its layers and makes its pairs again.
    if (b.needsRebuild ||
        std::find(layerChanged.begin(), layerChanged.end(), &b) != layerChanged.end()) {
      RebuildBody(b);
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

}  // namespace zg::engine::physics_detail

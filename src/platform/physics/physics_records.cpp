// Records of colliders and bodies: joining and leaving the world, finding the body a collider
// belongs to, and giving a collider its Bullet object of its own or its place in its body.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/detail/physics_world.h"

namespace zg::engine::physics_detail {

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

}  // namespace zg::engine::physics_detail

// Contacts after a step (step 5 of FixedStep): gathered from Bullet's manifolds, merged per pair
// in the colliders' creation order, compared with the step before to give enter, stay and exit,
// and delivered to the components of both sides.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/detail/physics_world.h"

namespace zg::engine::physics_detail {

// Reads the points left in the dispatcher's manifolds, groups them by collider pair, then merges
// the result with the previous step's list to mark continuing contacts and queue exits. No
// callbacks run here; DeliverContacts does that from the lists left behind.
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
      // Bullet can keep points for shapes that are still apart, so only those within the offset
      // count as touching.
      if (pt.getDistance() > kContactOffset) continue;
      ColliderRec* r0 = PartOf(o0, pt.m_index0);
      ColliderRec* r1 = PartOf(o1, pt.m_index1);
      if (r0 == nullptr || r1 == nullptr || r0 == r1) continue;
      const bool trigger = r0->trigger || r1->trigger;
      const bool anyBody = r0->owner != nullptr || r1->owner != nullptr;
      const bool anyDynamic = (r0->owner != nullptr && !r0->owner->kinematic) ||
                              (r1->owner != nullptr && !r1->owner->kinematic);
      // Checked per part, because one manifold can hold points of several colliders of a body. A
      // trigger pair needs just a body on one side; a solid pair needs a non-kinematic one.
      if (!anyBody || (!trigger && !anyDynamic) || (r0->owner != nullptr && r0->owner == r1->owner))
        continue;
      Vector3 normal = ToVec(pt.m_normalWorldOnB);  // from 1 towards 0
      const Vector3 point = ToVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      // The lower key becomes a, whichever way Bullet ordered the bodies, so a pair has one form
      // in every step. The normal is flipped along with the swap to keep it pointing from b
      // towards a: with keys 7 and 3, (0, 1, 0) becomes (0, -1, 0).
      if (r0->key > r1->key) {
        std::swap(r0, r1);
        normal = -normal;
      }
      gathered.push_back({r0, r1, trigger, point, normal, pt.getDistance()});
    }
  }
  // Puts all points of a pair side by side, even from different manifolds, as the grouping below
  // needs. Must order pairs just as less does further down.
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
    // An index range rather than a pointer, as points may reallocate while it grows. Two pairs
    // with 3 and 2 points get the ranges (0, 3) and (3, 2).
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
  // The trigger flag is part of a pair's identity, so a collider that turns from solid to trigger
  // while touching gives a collision exit and a trigger enter, not a stay.
  const auto less = [](const ContactEntry& x, const ContactEntry& y) {
    if (x.a->key != y.a->key) return x.a->key < y.a->key;
    if (x.b->key != y.b->key) return x.b->key < y.b->key;
    return x.trigger < y.trigger;
  };
  // Must come before the merge and the count updates, which read a and b: the records of removed
  // entries may be gone.
  std::erase_if(contacts, [](const ContactEntry& e) { return e.removed; });
  // Walks both sorted lists together. With (1,2), (1,5) before and (1,2), (3,4) now, (1,2) is
  // marked as existing, (1,5) gets an exit and (3,4) stays new.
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
  // Takes back the old list's counts before adding the new ones, so a pair present in both steps
  // leaves touching unchanged.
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

// Keeps checked references instead of record pointers, since colliders and bodies may be destroyed
// before the exit is delivered.
PendingExit WorldImpl::MakeExit(const ContactEntry& c, bool strict) {
  PendingExit e;
  e.a = Ref<Collider>(c.a->collider);
  e.b = Ref<Collider>(c.b->collider);
  e.bodyA = Ref<Rigidbody>(c.a->owner != nullptr ? c.a->owner->rb : nullptr);
  e.bodyB = Ref<Rigidbody>(c.b->owner != nullptr ? c.b->owner->rb : nullptr);
  e.trigger = c.trigger;
  // A side gets an exit only if it was told of the contact. If the contact ends during a's enter
  // callbacks, reached is 1, so a hears the exit and b does not.
  e.toA = c.existed || (c.reached & 1u) != 0;
  e.toB = c.existed || (c.reached & 2u) != 0;
  e.strict = strict;
  return e;
}

void WorldImpl::DeliverContacts() {
  // Exits of contacts that ended in this step come first.
  std::vector<PendingExit> ended;
  // Swapped out first, so that exits queued by these callbacks don't change the list being walked.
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
  // Set before the callbacks run, so an exit made from inside them already counts this side as
  // reached.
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
  // A collider on the body's own object would otherwise have its components called twice.
  if (bodyObject == &selfObject) bodyObject = nullptr;
  const Ref<Collider> otherRef(&otherCollider);
  const Ref<GameObject> bodyRef(bodyObject);
  if (trigger) {
    const auto call = [&](Component& comp) {
      // An earlier component's callback may have destroyed the other collider; the remaining ones
      // are then skipped.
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
  // Other minus self: if a falls at (0, -5, 0) onto a resting b, a receives (0, 5, 0) and b
  // receives (0, -5, 0).
  col.relativeVelocity = selfIsA ? c.velocityB - c.velocityA : c.velocityA - c.velocityB;
  col.contacts.reserve(c.pointCount);
  for (std::uint32_t i = 0; i < c.pointCount; ++i) {
    const GatheredPoint& p = points[c.firstPoint + i];
    // Stored normals point towards a, so b's side passes -1 to have them point towards itself.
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

// Each side is told only while both colliders still exist. The Collision carries no points and
// zero velocity, and falls back to the collider's object if the other body is gone.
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

}  // namespace zg::engine::physics_detail

// Shapes: a collider's values checked (bad ones replaced, each reported once), placed with its
// transform's scale and built as a Bullet shape; and whether a point lies inside a built shape.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/detail/physics_world.h"

namespace zg::engine::physics_detail {

namespace {

// RebuildBody weights each solid part by this when it finds a body's centre of mass, so the ratio
// between parts matters there, not the unit.
float Volume(const ShapeDims& d) {
  constexpr float kPi = 3.14159265f;
  switch (d.kind) {
    case ColliderShape::Box:
      return 8.0f * d.halfExtents.x * d.halfExtents.y * d.halfExtents.z;
    case ColliderShape::Sphere:
      return 4.0f / 3.0f * kPi * d.radius * d.radius * d.radius;
    case ColliderShape::Capsule: {
      // The height includes both round caps. Height 2 and radius 0.5 leave a cylinder of 1, and
      // the two caps together add one full sphere. A height below twice the radius leaves just the
      // sphere.
      const float cylinder = std::max(0.0f, d.height - 2.0f * d.radius);
      return kPi * d.radius * d.radius * cylinder +
             4.0f / 3.0f * kPi * d.radius * d.radius * d.radius;
    }
  }
  return 1.0f;
}

}  // namespace

std::string Format(const Vector3& v) {
  return fmt::format("({:g}, {:g}, {:g})", v.x, v.y, v.z);
}

// `placement` must carry rotation and position only, because the built shape already includes the
// scale and invXform inverts only rigid transforms. The collider's centre is the local origin, and
// a point exactly on the surface counts as inside.
bool ShapeContainsPoint(const ColliderRec& rec, const btTransform& placement, const btVector3& p) {
  const btVector3 local = placement.invXform(p);
  switch (rec.dims.kind) {
    case ColliderShape::Box: {
      // Bullet stores a box's extents less the margin, so the plain ones would make the box
      // slightly too small here.
      const btVector3 h =
          static_cast<const btBoxShape*>(rec.shape.get())->getHalfExtentsWithMargin();
      return std::abs(local.x()) <= h.x() && std::abs(local.y()) <= h.y() &&
             std::abs(local.z()) <= h.z();
    }
    case ColliderShape::Sphere:
      return local.length() <= static_cast<const btSphereShape*>(rec.shape.get())->getRadius();
    case ColliderShape::Capsule: {
      const auto* capsule = static_cast<const btCapsuleShape*>(rec.shape.get());
      const int axis = capsule->getUpAxis();
      btVector3 onAxis(0, 0, 0);
      // Takes the nearest point on the capsule's inner segment; getHalfHeight leaves out the caps.
      // With half height 0.5 and radius 0.5, a point 0.9 along the axis is clamped to 0.5 and lies
      // 0.4 away, so inside; one at 1.1 lies 0.6 away, so outside.
      onAxis[axis] = std::clamp(local[axis], -capsule->getHalfHeight(), capsule->getHalfHeight());
      return (local - onAxis).length() <= capsule->getRadius();
    }
  }
  return false;
}

// Returns usable dimensions before scaling and leaves the collider's own values alone. With a null
// report the same replacements are made silently. The casts below rely on shape() matching the
// collider's real class.
ShapeDims CheckedDims(const Collider& c, const BadFieldReport* report) {
  ShapeDims d;
  d.kind = c.shape();
  const auto bad = [&](const char* field, const std::string& found, const std::string& used,
                       const char* rule) {
    if (report != nullptr) (*report)(field, found, used, rule);
  };
  const Vector3 center = c.center();
  if (Finite(center)) {
    d.center = center;
  } else {
    bad("center", Format(center), "(0, 0, 0)", "every part must be a finite number");
  }
  // Non-finite: the default; negative: its absolute value; zero: the smallest dimension.
  const auto positive = [](float value, float fallback) {
    if (!std::isfinite(value)) return fallback;
    if (value < 0.0f) return -value;
    if (value == 0.0f) return kMinDimension;
    return value;
  };
  switch (d.kind) {
    case ColliderShape::Box: {
      const Vector3 size = static_cast<const BoxCollider&>(c).size();
      const Vector3 used{positive(size.x, 1.0f), positive(size.y, 1.0f), positive(size.z, 1.0f)};
      // NaN is unequal to everything, so a replaced NaN is caught by this comparison as well.
      if (used != size)
        bad("size", Format(size), Format(used), "every part must be a positive finite number");
      // From full edges to half: a size of (2, -4, 6) is used as (2, 4, 6) and stored as (1, 2,
      // 3).
      d.halfExtents = used * 0.5f;
      break;
    }
    case ColliderShape::Sphere: {
      const float r = static_cast<const SphereCollider&>(c).radius();
      d.radius = positive(r, 0.5f);
      if (d.radius != r) {
        bad("radius", fmt::format("{:g}", r), fmt::format("{:g}", d.radius),
            "it must be a positive finite number");
      }
      break;
    }
    case ColliderShape::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(c);
      d.radius = positive(capsule.radius(), 0.5f);
      if (d.radius != capsule.radius()) {
        bad("radius", fmt::format("{:g}", capsule.radius()), fmt::format("{:g}", d.radius),
            "it must be a positive finite number");
      }
      // A height shorter than the two caps is not reported here; PlaceShape raises it once the
      // scale is known.
      d.height = positive(capsule.height(), 2.0f);
      if (d.height != capsule.height()) {
        bad("height", fmt::format("{:g}", capsule.height()), fmt::format("{:g}", d.height),
            "it must be a positive finite number");
      }
      d.direction = capsule.direction();
      // PlaceShape uses the direction as an index into the scale, so it has to be within 0 to 2
      // from here on.
      if (d.direction < 0 || d.direction > 2) {
        bad("direction", std::to_string(d.direction), "1", "it must be 0 (x), 1 (y) or 2 (z)");
        d.direction = 1;
      }
      break;
    }
  }
  return d;
}

WorldShape PlaceShape(const ShapeDims& dims, const Transform& t) {
  WorldShape w;
  w.center = t.TransformPoint(dims.center);
  w.rotation = t.rotation();
  w.dims = dims;
  // A mirrored transform has negative scale, which must not turn the sizes negative.
  const Vector3 s = glm::abs(t.lossyScale());
  switch (dims.kind) {
    case ColliderShape::Box:
      // The limit is halved because these are half extents, so the full edge is never below
      // kMinDimension.
      w.dims.halfExtents = glm::max(dims.halfExtents * s, Vector3(0.5f * kMinDimension));
      break;
    case ColliderShape::Sphere:
      // A sphere cannot be stretched, so the largest axis decides: radius 0.5 under scale (1, 3,
      // 2) becomes 1.5.
      w.dims.radius = std::max(dims.radius * std::max({s.x, s.y, s.z}), kMinDimension);
      break;
    case ColliderShape::Capsule: {
      const int a = dims.direction;
      // The two axes across the capsule's own. For direction 1 and scale (2, 3, 1) they are z and
      // x, the larger is 2, and radius 0.5 becomes 1 while height 2 becomes 6.
      const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
      w.dims.radius = std::max(dims.radius * across, kMinDimension);
      w.dims.height = std::max(dims.height * s[a], 2.0f * w.dims.radius);
      break;
    }
  }
  return w;
}

// Sync calls this before Attach, which then gives the new shape to the collider's object or marks
// its body for rebuilding.
void WorldImpl::BuildShape(ColliderRec& rec) {
  const Collider& c = *rec.collider;
  // Each field has its own bit in rec.reported, so one bad field does not silence another.
  // ShapeChanged clears them all, and a new bad value is logged again.
  static constexpr std::pair<const char*, std::uint32_t> kBits[] = {
      {"center", 1}, {"size", 2}, {"radius", 4}, {"height", 8}, {"direction", 16}};
  const char* typeName = c.shape() == ColliderShape::Box      ? "BoxCollider"
                         : c.shape() == ColliderShape::Sphere ? "SphereCollider"
                                                              : "CapsuleCollider";
  const BadFieldReport report = [&](const char* field, const std::string& found,
                                    const std::string& used, const char* rule) {
    std::uint32_t bit = 0;
    for (const auto& [name, b] : kBits) {
      if (std::string_view(name) == field) bit = b;
    }
    if ((rec.reported & bit) != 0) return;
    rec.reported |= bit;
    Log::Errorf("{} on '{}': field '{}' is {}, but {}; using {}", typeName, c.gameObject().name(),
                field, found, rule, used);
  };
  rec.dims = CheckedDims(c, &report);
  // Sync compares this with the current scale to tell a mere move from a change that needs a new
  // shape.
  rec.builtScale = rec.transform->lossyScale();
  const WorldShape w = PlaceShape(rec.dims, *rec.transform);
  std::unique_ptr<btCollisionShape> shape;
  switch (w.dims.kind) {
    case ColliderShape::Box: {
      auto box = std::make_unique<btBoxShape>(ToBt(w.dims.halfExtents));
      const float thinnest =
          std::min({w.dims.halfExtents.x, w.dims.halfExtents.y, w.dims.halfExtents.z});
      box->setMargin(std::min(kBoxMargin, 0.25f * thinnest));
      shape = std::move(box);
      break;
    }
    case ColliderShape::Sphere:
      shape = std::make_unique<btSphereShape>(w.dims.radius);
      break;
    case ColliderShape::Capsule: {
      // Bullet's capsules take the length between the cap centres, not the total height.
      const float cylinder = std::max(0.0f, w.dims.height - 2.0f * w.dims.radius);
      if (w.dims.direction == 0) {
        shape = std::make_unique<btCapsuleShapeX>(w.dims.radius, cylinder);
      } else if (w.dims.direction == 2) {
        shape = std::make_unique<btCapsuleShapeZ>(w.dims.radius, cylinder);
      } else {
        shape = std::make_unique<btCapsuleShape>(w.dims.radius, cylinder);
      }
      break;
    }
  }
  // Scaled dimensions are what contacts and containment tests use.
  rec.dims.halfExtents = w.dims.halfExtents;
  rec.dims.radius = w.dims.radius;
  rec.dims.height = w.dims.height;
  // Computed after the scaled sizes are stored, so parts weigh by their real size. The centre in
  // rec.dims stays local, because Place puts it through TransformPoint itself.
  rec.volume = Volume(rec.dims);
  shape->setUserPointer(&rec);
  // Bullet objects may still point at the old shape until Attach or RebuildBody replaces it, so it
  // is kept until Sync empties the graveyard at its end. Its link to the record is cut at once.
  if (rec.shape) {
    rec.shape->setUserPointer(nullptr);
    graveyard.push_back(std::move(rec.shape));
  }
  rec.shape = std::move(shape);
  // Attach and Place read this copy, not the collider, so a changed trigger setting takes effect
  // only through a shape build.
  rec.trigger = c.isTrigger();
}

}  // namespace zg::engine::physics_detail

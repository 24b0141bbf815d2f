#include "home/world_map/globe_math.h"

#include <algorithm>
#include <cmath>

namespace zg::world_map {

namespace {

constexpr float kTiny = 1e-6f;

engine::Vector3 AnyPerpendicular(const engine::Vector3& v) {
  const engine::Vector3 axis =
      std::abs(v.x) < 0.9f ? engine::Vector3{1.0f, 0.0f, 0.0f} : engine::Vector3{0.0f, 1.0f, 0.0f};
  return glm::normalize(glm::cross(v, axis));
}

}  // namespace

engine::Quaternion LookRotation(const engine::Vector3& direction, const engine::Vector3& up) {
  const float length = glm::length(direction);
  if (!(length > kTiny)) return engine::IdentityRotation();
  const engine::Vector3 forward = direction / length;
  engine::Vector3 right = glm::cross(up, forward);
  if (!(glm::length(right) > kTiny)) {
    // Up along the forward direction: any up at right angles to it will do.
    right = glm::cross(AnyPerpendicular(forward), forward);
  }
  right = glm::normalize(right);
  const engine::Vector3 trueUp = glm::cross(forward, right);
  engine::Matrix4 basis(1.0f);
  basis[0] = glm::vec4(right, 0.0f);
  basis[1] = glm::vec4(trueUp, 0.0f);
  basis[2] = glm::vec4(forward, 0.0f);
  return glm::normalize(glm::quat_cast(basis));
}

engine::Vector3 SlerpVector(const engine::Vector3& from, const engine::Vector3& to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float fromLength = glm::length(from);
  const float toLength = glm::length(to);
  if (!(fromLength > kTiny) || !(toLength > kTiny)) return from + (to - from) * t;
  const engine::Vector3 a = from / fromLength;
  const engine::Vector3 b = to / toLength;
  const float cosine = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
  const float angle = std::acos(cosine);
  if (angle < 1e-5f) return from + (to - from) * t;
  engine::Vector3 axis = glm::cross(a, b);
  if (!(glm::length(axis) > kTiny)) axis = AnyPerpendicular(a);  // opposite directions
  axis = glm::normalize(axis);
  const engine::Vector3 direction = glm::angleAxis(angle * t, axis) * a;
  return direction * (fromLength + (toLength - fromLength) * t);
}

engine::Quaternion SlerpRotation(const engine::Quaternion& from, const engine::Quaternion& to,
                                 float t) {
  return glm::normalize(glm::slerp(from, to, std::clamp(t, 0.0f, 1.0f)));
}

}  // namespace zg::world_map

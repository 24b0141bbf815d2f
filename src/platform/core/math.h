// Vector, quaternion and colour types of the engine, on glm.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zg::engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// RGBA colour with components in 0..1.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;
  bool operator==(const Color&) const = default;
};

inline constexpr float kArrivedDistance = 0.01f;

// Rotation from Euler angles in degrees, applied z, then x, then y (the usual engine order).
inline Quaternion EulerDegrees(const Vector3& degrees) {
  const Vector3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, Vector3{0, 1, 0}) * glm::angleAxis(r.x, Vector3{1, 0, 0}) *
         glm::angleAxis(r.z, Vector3{0, 0, 1});
}

inline Quaternion IdentityRotation() {
  return Quaternion{1.0f, 0.0f, 0.0f, 0.0f};
}

}  // namespace zg::engine

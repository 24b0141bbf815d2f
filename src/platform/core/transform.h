// Transform: position, rotation and scale of a game object, local to its parent.
// World values are computed on demand and cached until the transform or an ancestor moves.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace zg::engine {

class Transform final : public Component {
 public:
  bool IsBehaviour() const override { return false; }

  Vector3 localPosition() const { return localPosition_; }
  void set_localPosition(const Vector3& value);
  Quaternion localRotation() const { return localRotation_; }
  void set_localRotation(const Quaternion& value);
  Vector3 localScale() const { return localScale_; }
  void set_localScale(const Vector3& value);
  Vector3 localEulerAngles() const;
  void set_localEulerAngles(const Vector3& degrees);

  Vector3 position() const;
  void set_position(const Vector3& value);
  Quaternion rotation() const;
  void set_rotation(const Quaternion& value);
  Vector3 eulerAngles() const;
  void set_eulerAngles(const Vector3& degrees);
  Vector3 lossyScale() const;

  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  void Translate(const Vector3& delta);      // in world space
  void Rotate(const Vector3& eulerDegrees);  // about the local axes

  Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
  Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }
  Vector3 forward() const { return rotation() * Vector3{0, 0, 1}; }

  const Matrix4& localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const;

  Transform* parent() const { return parent_; }
  // Moves under a new parent (null: to the root of the scene). With worldPositionStays the
  // object keeps its place in the world, otherwise its local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  std::size_t childCount() const { return children_.size(); }
  Transform* GetChild(std::size_t index) const { return children_.at(index); }
  const std::vector<Transform*>& children() const { return children_; }
  // Child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);

  // Grows whenever the world placement of this transform changes (physics follows it).
  std::uint64_t worldVersion() const { return worldVersion_; }

 private:
  friend class Engine;
  void MarkDirty();
  void DetachFromParent();

  Vector3 localPosition_{0.0f};
  Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Matrix4 world_{1.0f};
  mutable bool dirty_ = true;
  std::uint64_t worldVersion_ = 1;
};

}  // namespace zg::engine

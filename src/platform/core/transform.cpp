/*
 * Works out where a transform stands in the world from its own local values and those of its
 * ancestors. The local setters store a value and call MarkDirty, which runs down the subtree; the
 * matrix is rebuilt when localToWorldMatrix next finds it stale. The world setters convert through
 * the parent and end in the local setters. SetParent and DetachFromParent keep parent_ and the
 * parent's children_ list in step, and both sides must change together.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace zg::engine {

// Walks the whole subtree even where dirty_ is already set, because worldVersion_ has to grow for
// every descendant on each move. Stopping at a stale child would hide the second of two moves made
// between reads of the matrix.
void Transform::MarkDirty() {
  dirty_ = true;
  ++worldVersion_;
  for (Transform* child : children_) child->MarkDirty();
}

void Transform::set_localPosition(const Vector3& value) {
  localPosition_ = value;
  MarkDirty();
}
void Transform::set_localRotation(const Quaternion& value) {
  localRotation_ = glm::normalize(value);
  MarkDirty();
}
void Transform::set_localScale(const Vector3& value) {
  localScale_ = value;
  MarkDirty();
}
Vector3 Transform::localEulerAngles() const {
  return glm::degrees(glm::eulerAngles(localRotation_));
}
void Transform::set_localEulerAngles(const Vector3& degrees) {
  set_localRotation(EulerDegrees(degrees));
}

const Matrix4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    // Scale applies first, then rotation, then translation: unrotated, with scale 2 and position
    // (1, 0, 0), the local point (1, 0, 0) lands at (3, 0, 0).
    Matrix4 local = glm::translate(Matrix4{1.0f}, localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4{1.0f}, localScale_);
    world_ = parent_ != nullptr ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

Matrix4 Transform::worldToLocalMatrix() const {
  return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
  return Vector3(localToWorldMatrix()[3]);
}

void Transform::set_position(const Vector3& value) {
  if (parent_ == nullptr) {
    set_localPosition(value);
  } else {
    set_localPosition(parent_->InverseTransformPoint(value));
  }
}

Quaternion Transform::rotation() const {
  return parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::set_rotation(const Quaternion& value) {
  set_localRotation(parent_ != nullptr ? glm::inverse(parent_->rotation()) * value : value);
}

Vector3 Transform::eulerAngles() const {
  return glm::degrees(glm::eulerAngles(rotation()));
}
void Transform::set_eulerAngles(const Vector3& degrees) {
  set_rotation(EulerDegrees(degrees));
}

Vector3 Transform::lossyScale() const {
  // Multiplies axis by axis and ignores rotation, so the skew that a rotated child gets from an
  // unevenly scaled parent does not show here.
  return parent_ != nullptr ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  set_rotation(rotation);
  set_position(position);
}

void Transform::Translate(const Vector3& delta) {
  set_position(position() + delta);
}

void Transform::Rotate(const Vector3& eulerDegrees) {
  set_localRotation(localRotation_ * EulerDegrees(eulerDegrees));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}
Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::DetachFromParent() {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent != nullptr && (parent == this || parent->IsChildOf(this))) return;  // no cycles
  // The world values must be read while the old parent is still attached, since they are computed
  // through parent_.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent != nullptr) {
    parent->children_.push_back(this);
    if (parent->gameObject().scene() != nullptr) {
      gameObject().MoveToScene(*parent->gameObject().scene());
    }
  }
  if (worldPositionStays) {
    const Quaternion parentRot = parent != nullptr ? parent->rotation() : IdentityRotation();
    const Vector3 parentScale = parent != nullptr ? parent->lossyScale() : Vector3{1.0f};
    localRotation_ = glm::normalize(glm::inverse(parentRot) * worldRot);
    // Under a parent scaled by 2, a world scale of 6 becomes a local scale of 3. An axis on which
    // the parent's scale is 0 cannot be divided, so it takes the world value as it is. The fields
    // are written directly, leaving one MarkDirty at the end to cover them all.
    localScale_ = Vector3{parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                          parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                          parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z};
    localPosition_ = parent != nullptr ? parent->InverseTransformPoint(worldPos) : worldPos;
  }
  MarkDirty();
  if (gameObject().alive() && !gameObject().destroyPending()) gameObject().RefreshActivation();
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return t;
}

// Takes the first child with a matching name at each step and does not go back to try a later one
// of the same name. For "a/b" it looks for "a", then for "b" below it. An empty path gives this
// transform itself.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->gameObject().name() == part) {
        next = child;
        break;
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);  // NOLINT(cppcoreguidelines-pro-type-const-cast)
}

// Counts a transform as a child of itself, and gives false for a null ancestor.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  if (parent_ == nullptr) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // The index counts places after this transform is taken out: moving A to 2 in [A, B, C] leaves
  // [B, C] and gives [B, C, A]. Larger values clamp to the end, negative ones to the front.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

}  // namespace zg::engine

#include "enemies/movable_spawned_object.h"

#include "platform/core/component_registry.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"

namespace zg::_02_Scripts::Enemies {

void MovableSpawnedObject::OnEnable() {
  if (!_initialPositions.empty()) return;
  for (const auto& piece : pieces) {
    _initialPositions.push_back(piece ? piece->transform().localPosition() : engine::Vector3{0});
    _initialRotations.push_back(piece ? piece->transform().localRotation()
                                      : engine::IdentityRotation());
  }
}

void MovableSpawnedObject::ResetPieces() {
  if (_initialPositions.empty()) return;
  for (std::size_t i = 0; i < pieces.size() && i < _initialPositions.size(); ++i) {
    engine::GameObject* piece = pieces[i].get();
    if (piece == nullptr) continue;
    piece->transform().set_localPosition(_initialPositions[i]);
    piece->transform().set_localRotation(_initialRotations[i]);
    if (auto* body = piece->GetComponent<engine::Rigidbody>()) {
      body->set_velocity(engine::Vector3{0.0f});
      body->set_angularVelocity(engine::Vector3{0.0f});
    }
  }
}

ZG_REGISTER_COMPONENT(MovableSpawnedObject);

}  // namespace zg::_02_Scripts::Enemies

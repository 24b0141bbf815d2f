#include "enemies/falling_obstacle_behaviour.h"

#include <glm/geometric.hpp>

#include "enemies/movable_spawned_object.h"
#include "pieces/piece_links.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/rendering/renderer.h"

namespace zg::_02_Scripts::Enemies {

void FallingObstacleBehaviour::Start() {
  _collider = GetComponent<engine::Collider>();
}

void FallingObstacleBehaviour::OnEnable() {
  _broken = false;
}

void FallingObstacleBehaviour::OnCollisionEnter(engine::Collision& collision) {
  if (_broken || collision.gameObject == nullptr) return;
  const int layer = collision.gameObject->layer();
  if (layer >= 0 && layer < 32 && (ignoreLayer & (1 << layer)) != 0) return;
  if (glm::length(collision.relativeVelocity) <= minMagnitude || !brokenObject) return;
  Break(collision);
}

void FallingObstacleBehaviour::Break(engine::Collision& collision) {
  _broken = true;
  engine::GameObject& broken = brokenObject->gameObject();
  brokenObject->set_position(transform().position());
  broken.SetActive(true);
  if (auto* pieces = broken.GetComponent<MovableSpawnedObject>()) pieces->ResetPieces();
  if (engine::Transform* parent = transform().parent()) {
    if (auto* spawned = parent->gameObject().GetComponent<Environment::ISpawnedParent>()) {
      spawned->NotifyChildInactive(gameObject());
    }
  }
  if (auto* notifier = GetComponent<Environment::IColliderNotifier>()) {
    notifier->Notify(_collider.get(), &collision);
  }
  if (auto* mesh = broken.GetComponent<engine::Renderer>()) {
    engine::Destroy(mesh, timeToDestroy * 0.5f);
  }
  if (hardDestroy) {
    engine::Destroy(gameObject(), timeToDestroy);
  } else {
    gameObject().SetActive(false);
  }
}

ZG_REGISTER_COMPONENT(FallingObstacleBehaviour);

}  // namespace zg::_02_Scripts::Enemies

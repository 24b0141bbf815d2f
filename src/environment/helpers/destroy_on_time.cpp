#include "environment/helpers/destroy_on_time.h"

#include "environment/helpers/notify_colliders.h"
#include "environment/spawners/spawned_object.h"
#include "pieces/configuration_error.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace zg::_02_Scripts::EventDriven {

namespace {
// Sums of physics steps drift below the exact time (100 × 0.02 s is just under 2 s in float):
// a mark is reached within a ten-thousandth of a second.
constexpr float kTimeTolerance = 1e-4f;
constexpr float kGoAwaySpeed = 6.0f;
constexpr float kGoAwayRemoval = 3.0f;  // seconds
}  // namespace

void DestroyOnTime::Start() {
  if (engine::Transform* parent = transform().parent()) {
    _parentSpawnedScript = parent->gameObject().GetComponent<Environment::SpawnedObject>();
  }
  _notifier = GetComponent<Environment::NotifyColliders>();
  _hasNotifier = static_cast<bool>(_notifier);
  if (!disappear) return;
  if (!meshRenderers.empty()) {
    _hasMeshRenderersList = true;
  } else {
    _meshRenderer = GetComponent<engine::Renderer>();
    if (!_meshRenderer) {
      Environment::ReportConfigurationError(*this, "DestroyOnTime", "No Mesh Renderer configured.");
      set_enabled(false);
      return;
    }
    _hasOneMeshRenderer = true;
  }
  _meshRendOkay = true;
}

void DestroyOnTime::OnEnable() {
  if (_initialExecution) {
    _initialExecution = false;
    _initialPos = transform().position();
  } else if (resetPosOnEnable) {
    transform().set_position(_initialPos);
  }
  _goingAway = false;
  if (_meshRendOkay) SetRenderersVisible(true);
}

void DestroyOnTime::FixedUpdate() {
  if (disappear) {
    if (_meshRendOkay) DisappearOnTime();
  } else {
    DeactivateOnTime();
  }
}

bool DestroyOnTime::HasLiveRenderer() const {
  for (const auto& renderer : meshRenderers) {
    if (renderer) return true;
  }
  return false;
}

void DestroyOnTime::SetRenderersVisible(bool visible) {
  if (_hasMeshRenderersList) {
    for (const auto& renderer : meshRenderers) {
      if (renderer) renderer->set_enabled(visible);
    }
  } else if (_hasOneMeshRenderer && _meshRenderer) {
    _meshRenderer->set_enabled(visible);
  }
}

void DestroyOnTime::DisappearOnTime() {
  if (!_meshRendOkay) return;
  _timeCounter += engine::Time::fixedDeltaTime();
  if (_timeCounter + kTimeTolerance < timeToDestroy) return;
  // Renderers taken off the list (or removed from the scene) no longer blink; with none
  // left the object stays.
  if (_hasMeshRenderersList && !HasLiveRenderer()) return;
  ++_i;
  if (_hasMeshRenderersList) {
    for (const auto& renderer : meshRenderers) {
      if (renderer) renderer->set_enabled(!renderer->enabled());
    }
  } else if (_meshRenderer) {
    _meshRenderer->set_enabled(!_meshRenderer->enabled());
  }
  if (_i > disappearRepetitions) {
    AnnounceRemoval();
    _timeCounter = 0.0f;
    _i = 0;
    if (deactivate) {
      gameObject().SetActive(false);
    } else {
      engine::Destroy(gameObject());
    }
  }
}

void DestroyOnTime::DeactivateOnTime() {
  _timeCounter += engine::Time::fixedDeltaTime();
  if (_timeCounter + kTimeTolerance < timeToDestroy) return;
  _initialPos = transform().position();
  if (goAway) {
    GoAway();
    return;
  }
  AnnounceRemoval();
  _timeCounter = 0.0f;
  gameObject().SetActive(false);
}

void DestroyOnTime::GoAway() {
  if (_goingAway) return;
  _goingAway = true;
  const engine::Vector3 position = transform().position();
  transform().set_position(position + engine::Vector3{-1.0f, position.y, position.z} *
                                          kGoAwaySpeed * engine::Time::deltaTime());
  if (deactivate) {
    StartCoroutine([](DestroyOnTime* self) -> engine::Routine {
      co_await engine::WaitForSeconds{kGoAwayRemoval};
      self->gameObject().SetActive(false);
    }(this));
  } else {
    engine::Destroy(gameObject(), kGoAwayRemoval);
  }
}

void DestroyOnTime::AnnounceRemoval() {
  if (_parentSpawnedScript) _parentSpawnedScript->NotifyChildInactive(gameObject());
  if (!_hasNotifier || !_notifier) return;
  for (const auto& collider : colliders) {
    if (collider) _notifier->Notify(collider.get());
  }
}

ZG_REGISTER_COMPONENT(DestroyOnTime);

}  // namespace zg::_02_Scripts::EventDriven

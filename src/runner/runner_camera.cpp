#include "runner/runner_camera.h"

#include <cmath>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/rendering/camera.h"

namespace zg::_02_Scripts::Runner {

void RunnerCamera::Awake() {
  if (!std::isfinite(groundViewport) || groundViewport < 0.0f || groundViewport > 1.0f) {
    engine::Log::Errorf(
        "[RunnerCamera] '{}': field 'groundViewport' is {}, but it must be 0 to 1; using 0.3",
        gameObject().name(), groundViewport);
    groundViewport = 0.3f;
  }
}

void RunnerCamera::LateUpdate() {
  const auto* camera = GetComponent<engine::Camera>();
  engine::Vector3 position = transform().position();
  if (const engine::Transform* followed = target.get()) {
    position.x = followed->position().x + lookAhead;
  }
  if (camera != nullptr) {
    const float halfHeight = camera->effectiveOrthographicSize();
    position.y = groundY + halfHeight * (1.0f - 2.0f * groundViewport);
  }
  transform().set_position(position);
}

ZG_REGISTER_COMPONENT(RunnerCamera);

}  // namespace zg::_02_Scripts::Runner

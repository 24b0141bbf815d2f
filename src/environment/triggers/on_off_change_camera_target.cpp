#include "environment/triggers/on_off_change_camera_target.h"

#include <string>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"

namespace zg::_02_Scripts::EventDriven::OnOffTriggerEvent {

bool OnOffChangeCameraTarget::ValidateData() {
  return static_cast<bool>(cameraTargetManager);
}

void OnOffChangeCameraTarget::StoreAction(CameraManagerActions value, const char* parameter) {
  const bool add = value == CameraManagerActions::AddTarget;
  if (!add && value != CameraManagerActions::RemoveTarget) {
    action = nullptr;
    engine::Log::Errorf(
        "Specified argument was out of the range of valid values. (Parameter '{}') Actual value "
        "was {}. (OnOffChangeCameraTarget on '{}')",
        parameter, static_cast<int>(value), gameObject().name());
    return;
  }
  engine::InterfaceRef<Camera::ICameraTarget> manager = cameraTargetManager;
  action = [manager, add] {
    Camera::ICameraTarget* target = manager.get();
    if (target == nullptr) return;
    if (add) {
      target->AddTarget();
    } else {
      target->RemoveTarget();
    }
  };
}

void OnOffChangeCameraTarget::SetPositiveValues() {
  StoreAction(positiveAction, "positiveAction");
}

void OnOffChangeCameraTarget::SetNegativeValues() {
  StoreAction(negativeAction, "negativeAction");
}

void OnOffChangeCameraTarget::Execute() {
  if (action) action();
}

ZG_REGISTER_COMPONENT(OnOffChangeCameraTarget);

}  // namespace zg::_02_Scripts::EventDriven::OnOffTriggerEvent

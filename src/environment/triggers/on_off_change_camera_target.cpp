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
  const char* operation = nullptr;
  switch (value) {
    case CameraManagerActions::AddTarget:
      operation = "AddTarget";
      break;
    case CameraManagerActions::RemoveTarget:
      operation = "RemoveTarget";
      break;
  }
  if (operation == nullptr) {
    action = nullptr;
    engine::Log::Errorf(
        "Specified argument was out of the range of valid values. (Parameter '{}') Actual value "
        "was {}. (OnOffChangeCameraTarget on '{}')",
        parameter, static_cast<int>(value), gameObject().name());
    return;
  }
  engine::Ref<engine::Component> manager = cameraTargetManager;
  action = [manager, operation] {
    engine::Component* target = manager.get();
    if (target == nullptr) return;
    if (!engine::ComponentRegistry::Call(*target, operation)) {
      engine::Log::Errorf("The camera target manager on '{}' has no operation {}",
                          target->gameObject().name(), operation);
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

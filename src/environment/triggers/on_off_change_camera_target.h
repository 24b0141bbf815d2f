// An on/off zone that adds a camera target while the dog is inside and removes it when the dog
// leaves (with the defaults). The manager is the camera-target piece of the object to show
// (CameraTargetManager, seen as ICameraTarget); content that names any other kind of component
// fails to load.
#pragma once

#include <cstdint>
#include <functional>

#include "environment/camera/i_camera_target.h"
#include "pieces/abs_on_off_trigger_event.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace zg::_02_Scripts::EventDriven::OnOffTriggerEvent {

enum class CameraManagerActions : std::int32_t {
  AddTarget = 0,
  RemoveTarget = 1,
};

class OnOffChangeCameraTarget : public AbsOnOffTriggerEvent {
 public:
  engine::InterfaceRef<Camera::ICameraTarget> cameraTargetManager;
  CameraManagerActions positiveAction = CameraManagerActions::AddTarget;
  CameraManagerActions negativeAction = CameraManagerActions::RemoveTarget;

  bool ValidateData() override;
  // A value other than AddTarget and RemoveTarget is an error (logged; the stored call is
  // cleared, so Execute does nothing).
  void SetPositiveValues() override;
  void SetNegativeValues() override;
  void Execute() override;

  template <class F>
  static void Reflect(F& f) {
    AbsOnOffTriggerEvent::Reflect(f);
    f.Field("cameraTargetManager", &OnOffChangeCameraTarget::cameraTargetManager);
    f.Field("positiveAction", &OnOffChangeCameraTarget::positiveAction);
    f.Field("negativeAction", &OnOffChangeCameraTarget::negativeAction);
    f.Method("Deactivate", &OnOffChangeCameraTarget::Deactivate);
  }

 private:
  void StoreAction(CameraManagerActions value, const char* parameter);

  std::function<void()> action;  // the stored call
};

}  // namespace zg::_02_Scripts::EventDriven::OnOffTriggerEvent

#include "level/level_camera.h"

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace zg {

void LevelCamera::Awake() {
  engine::CameraRig* rig = cameraRig.get();
  if (rig == nullptr) {
    engine::Log::Warningf("[LevelCamera] '{}' has no cameraRig: the camera does not follow the dog",
                          gameObject().name());
    return;
  }
  if (boundaries.useLeft || boundaries.useRight || boundaries.useTop || boundaries.useBottom) {
    rig->boundaries = boundaries;
    rig->SetBoundaries(boundaries, 0.0f);
  }
  engine::GameObject* dog = engine::GameObject::FindWithTag("Player");
  if (dog == nullptr) {
    engine::Log::Warning("[LevelCamera] No object tagged 'Player': the camera does not follow");
    return;
  }
  engine::Transform& eye = rig->transform();
  const engine::Vector3 at = dog->transform().position();
  eye.set_position({at.x + dogOffset.x, at.y + dogOffset.y, eye.position().z});
  rig->AddTarget(&dog->transform(), 1.0f, 1.0f, 0.0f, dogOffset);
}

ZG_REGISTER_COMPONENT(LevelCamera);

}  // namespace zg

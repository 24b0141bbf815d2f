#include "level/level_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/rendering/camera.h"

namespace zg {

namespace {
constexpr float kDesignAspect = 16.0f / 9.0f;  // the shape dogOffset is given for
constexpr float kDefaultMinVisibleWidth = 12.0f;
}  // namespace

LevelCamera::Framing LevelCamera::FrameFor(float aspect, float baseSize, engine::Vector2 offset,
                                           float minWidth, float maxSize) {
  Framing f;
  f.dogOffset = offset;
  f.orthographicSize = baseSize;
  if (!(std::isfinite(aspect) && aspect > 0.0f && std::isfinite(baseSize) && baseSize > 0.0f)) {
    return f;
  }
  float size = std::max(baseSize, minWidth / (2.0f * aspect));
  if (std::isfinite(maxSize) && maxSize > 0.0f) size = std::min(size, std::max(baseSize, maxSize));
  f.orthographicSize = size;
  f.dogOffset.x = offset.x * (size * aspect) / (baseSize * kDesignAspect);
  return f;
}

void LevelCamera::Awake() {
  if (!std::isfinite(minVisibleWidth) || minVisibleWidth < 0.0f) {
    engine::Log::Errorf("[LevelCamera] '{}': field 'minVisibleWidth': {} is not a width; using {}",
                        gameObject().name(), minVisibleWidth, kDefaultMinVisibleWidth);
    minVisibleWidth = kDefaultMinVisibleWidth;
  }
  engine::CameraRig* rig = cameraRig.get();
  if (rig == nullptr) {
    engine::Log::Warningf("[LevelCamera] '{}' has no cameraRig: the camera does not follow the dog",
                          gameObject().name());
    return;
  }
  if (const engine::Camera* cam = rig->camera()) baseSize_ = cam->effectiveOrthographicSize();
  if (boundaries.useLeft || boundaries.useRight || boundaries.useTop || boundaries.useBottom) {
    rig->boundaries = boundaries;
    rig->SetBoundaries(boundaries, 0.0f);
  }
  engine::GameObject* dog = engine::GameObject::FindWithTag("Player");
  if (dog == nullptr) {
    engine::Log::Warning("[LevelCamera] No object tagged 'Player': the camera does not follow");
    return;
  }
  dog_ = &dog->transform();
  rig->AddTarget(&dog->transform(), 1.0f, 1.0f, 0.0f, dogOffset);
  Reframe();
  const engine::CameraTarget* target = rig->GetTarget(&dog->transform());
  const engine::Vector2 offset = target != nullptr ? target->offset : dogOffset;
  engine::Transform& eye = rig->transform();
  const engine::Vector3 at = dog->transform().position();
  eye.set_position({at.x + offset.x, at.y + offset.y, eye.position().z});
}

void LevelCamera::LateUpdate() {
  const engine::CameraRig* rig = cameraRig.get();
  const engine::Camera* cam = rig != nullptr ? rig->camera() : nullptr;
  if (cam != nullptr && cam->aspect() != framedAspect_) Reframe();
}

void LevelCamera::Reframe() {
  engine::CameraRig* rig = cameraRig.get();
  engine::Camera* cam = rig != nullptr ? rig->camera() : nullptr;
  if (cam == nullptr) return;
  framedAspect_ = cam->aspect();
  const engine::CameraBoundaries b = rig->currentBoundaries();
  const float maxSize = b.useTop && b.useBottom ? (b.top - b.bottom) * 0.5f : 0.0f;
  const Framing f = FrameFor(framedAspect_, baseSize_, dogOffset, minVisibleWidth, maxSize);
  cam->orthographicSize = f.orthographicSize;
  if (engine::CameraTarget* target = dog_ ? rig->GetTarget(dog_.get()) : nullptr) {
    target->offset = f.dogOffset;
  }
}

ZG_REGISTER_COMPONENT(LevelCamera);

}  // namespace zg

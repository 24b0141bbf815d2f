#include "shell/camera_quality.h"

#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "shell/game_manager.h"

namespace zg::_10_Modules::Profiler {

using _02_Scripts::GameManager::GameManager;

void CameraQuality::Awake() {
  updateCamera();
}

void CameraQuality::updateCamera() {
  if (!imageEnhancement) imageEnhancement = GetComponent<engine::ImageEnhancement>();
  engine::ImageEnhancement* effect = imageEnhancement.get();
  GameManager* gm = GameManager::Instance();
  if (effect == nullptr || gm == nullptr) return;
  effect->set_enabled(gm->isHighQuality);
}

ZG_REGISTER_COMPONENT(CameraQuality);

}  // namespace zg::_10_Modules::Profiler

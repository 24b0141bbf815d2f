#include "level/gui/heart_status_manager.h"

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/interface/rect_transform.h"

namespace zg {

void HeartStatusManager::fullHeart() {
  isFull = true;
  if (full) full->SetActive(true);
  if (empty) empty->SetActive(false);
}

void HeartStatusManager::emptyHeart() {
  isFull = false;
  if (full) full->SetActive(false);
  if (empty) empty->SetActive(true);
}

void HeartStatusManager::Start() {
  for (const auto& [look, field] : {std::pair{&full, "full"}, std::pair{&empty, "empty"}}) {
    if (!*look) {
      engine::Log::Errorf(
          "[HeartStatusManager] '{}': field '{}' is not set; that look is not shown",
          engine::HierarchyPath(gameObject()), field);
    }
  }
  // The level controller may already have drawn the hearts before this first frame; isFull
  // follows its last call, so the look it chose stays.
  if (isFull) {
    fullHeart();
  } else {
    emptyHeart();
  }
}

ZG_REGISTER_COMPONENT(HeartStatusManager);

}  // namespace zg

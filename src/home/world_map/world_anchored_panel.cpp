#include "home/world_map/world_anchored_panel.h"

#include <cmath>

#include "platform/core/component_registry.h"
#include "platform/interface/rect_transform.h"
#include "platform/rendering/camera.h"

namespace zg {

void WorldAnchoredPanel::Follow() {
  auto* rect = GetComponent<engine::RectTransform>();
  engine::Camera* camera = engine::Camera::main();
  if (rect == nullptr || camera == nullptr || !target) return;
  const engine::Vector3 viewport = camera->WorldToViewportPoint(target->position());
  if (!std::isfinite(viewport.x) || !std::isfinite(viewport.y)) return;
  const engine::Vector2 anchor{viewport.x, viewport.y};
  rect->anchorMin = anchor;
  rect->anchorMax = anchor;
  rect->anchoredPosition = offset;
}

ZG_REGISTER_COMPONENT(WorldAnchoredPanel);

}  // namespace zg

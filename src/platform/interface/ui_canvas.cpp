#include "platform/interface/ui_canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/interface/rect_transform.h"
#include "platform/interface/ui_system.h"

namespace zg::engine {

void Canvas::Awake() {
  const auto bad = [](float v) { return !std::isfinite(v) || v <= 0.0f; };
  if (bad(referenceResolution.x) || bad(referenceResolution.y)) {
    Log::Errorf("Canvas '{}': field 'referenceResolution': {} x {} is not a size; using 1280 x 720",
                HierarchyPath(gameObject()), referenceResolution.x, referenceResolution.y);
    referenceResolution = Vector2{1280.0f, 720.0f};
  }
  if (!std::isfinite(matchWidthOrHeight) || matchWidthOrHeight < 0.0f ||
      matchWidthOrHeight > 1.0f) {
    Log::Errorf("Canvas '{}': field 'matchWidthOrHeight': {} is outside 0..1; using 0.5",
                HierarchyPath(gameObject()), matchWidthOrHeight);
    matchWidthOrHeight = 0.5f;
  }
  if (bad(constantScaleFactor)) {
    Log::Errorf("Canvas '{}': field 'constantScaleFactor': {} is not above 0; using 1",
                HierarchyPath(gameObject()), constantScaleFactor);
    constantScaleFactor = 1.0f;
  }
}

void Canvas::OnEnable() {
  InterfaceSystem::Of(Engine::Current()).Register(this);
}

void Canvas::OnDisable() {
  if (InterfaceSystem* s = InterfaceSystem::Find(Engine::Current())) s->Unregister(this);
}

Vector2 Canvas::screenSize() const {
  if (Engine* engine = Engine::TryCurrent()) {
    if (InterfaceSystem* s = InterfaceSystem::Find(*engine)) return s->screenSize();
  }
  return Vector2{1280.0f, 720.0f};
}

float Canvas::scaleFactor() const {
  if (!scaleWithScreenSize) {
    return std::isfinite(constantScaleFactor) && constantScaleFactor > 0.0f ? constantScaleFactor
                                                                            : 1.0f;
  }
  const Vector2 screen = screenSize();
  const float refW = referenceResolution.x > 0.0f ? referenceResolution.x : 1280.0f;
  const float refH = referenceResolution.y > 0.0f ? referenceResolution.y : 720.0f;
  const float match =
      std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.5f;
  const float logW = std::log2(screen.x / refW);
  const float logH = std::log2(screen.y / refH);
  const float f = std::exp2(logW + (logH - logW) * match);
  return std::isfinite(f) && f > 0.0f ? f : 1.0f;
}

Placement Canvas::RootPlacement() const {
  const Vector2 size = screenSize() / scaleFactor();
  Placement p;
  p.layout = Rect{0.0f, 0.0f, size.x, size.y};
  p.canvas = p.layout;
  return p;
}

bool Canvas::isRootCanvas() const {
  return RootCanvasOf(gameObject()) == this;
}

Rect Canvas::CanvasToScreen(const Rect& r) const {
  const float f = scaleFactor();
  const float h = screenSize().y;
  return Rect{r.x * f, h - (r.y + r.height) * f, r.width * f, r.height * f};
}

Vector2 Canvas::ScreenToCanvas(Vector2 pixels) const {
  const float f = scaleFactor();
  return Vector2{pixels.x / f, (screenSize().y - pixels.y) / f};
}

ZG_REGISTER_COMPONENT(Canvas);
ZG_REGISTER_COMPONENT(CanvasGroup);
ZG_REGISTER_COMPONENT(RectMask);

}  // namespace zg::engine

/*
 * Converts between screen pixels and canvas units, and supplies the root placement from which
 * element layout starts. The screen size decides portrait, which may turn the reference
 * resolution, which in turn gives scaleFactor; the root size and both conversions divide or
 * multiply by that factor. Awake corrects bad fields once with a log message, while the getters
 * check the float fields again because they are public and can change later.
 */
#include "platform/interface/ui_canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
  if (screenMatchMode != ScreenMatchMode::MatchWidthOrHeight &&
      screenMatchMode != ScreenMatchMode::Expand) {
    Log::Errorf("Canvas '{}': field 'screenMatchMode': {} is not 0 or 1; using 0 (match)",
                HierarchyPath(gameObject()), static_cast<int>(screenMatchMode));
    screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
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
  // Find may give null, and then there is no list to leave.
  if (InterfaceSystem* s = InterfaceSystem::Find(Engine::Current())) s->Unregister(this);
}

Vector2 Canvas::screenSize() const {
  if (Engine* engine = Engine::TryCurrent()) {
    if (InterfaceSystem* s = InterfaceSystem::Find(*engine)) return s->screenSize();
  }
  // Without a current engine or an interface system, layout still gets a usable size.
  return Vector2{1280.0f, 720.0f};
}

float Canvas::scaleFactor() const {
  if (!scaleWithScreenSize) {
    return std::isfinite(constantScaleFactor) && constantScaleFactor > 0.0f ? constantScaleFactor
                                                                            : 1.0f;
  }
  const Vector2 screen = screenSize();
  const Vector2 ref = effectiveReferenceResolution();
  float f = 1.0f;
  if (screenMatchMode == ScreenMatchMode::Expand) {
    f = std::min(screen.x / ref.x, screen.y / ref.y);
  } else {
    const float match =
        std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.5f;
    const float logW = std::log2(screen.x / ref.x);
    const float logH = std::log2(screen.y / ref.y);
    // Averaging logarithms balances the ratios as factors: a 2560 x 720 screen on a 1280 x 720
    // reference has logs 1 and 0, so match 0.5 gives 2 ^ 0.5, about 1.41, rather than 1.5.
    f = std::exp2(logW + (logH - logW) * match);
  }
  // A zero screen side makes the ratio 0 or its logarithm infinite; falling back to 1 keeps the
  // callers' divisions valid.
  return std::isfinite(f) && f > 0.0f ? f : 1.0f;
}

bool Canvas::portrait() const {
  const Vector2 screen = screenSize();
  return screen.y > screen.x;
}

Vector2 Canvas::effectiveReferenceResolution() const {
  const auto usable = [](float v, float fallback) {
    return std::isfinite(v) && v > 0.0f ? v : fallback;
  };
  Vector2 ref{usable(referenceResolution.x, 1280.0f), usable(referenceResolution.y, 720.0f)};
  // Only a landscape reference is turned: one made for portrait already is.
  if (turnWithScreen && portrait() && ref.x > ref.y) std::swap(ref.x, ref.y);
  return ref;
}

Placement Canvas::RootPlacement() const {
  const Vector2 size = screenSize() / scaleFactor();
  Placement p;
  // Layout and canvas start equal and the map stays the identity, since the root's layout space is
  // already in canvas units.
  p.layout = Rect{0.0f, 0.0f, size.x, size.y};
  p.canvas = p.layout;
  p.portrait = size.y > size.x;
  return p;
}

bool Canvas::isRootCanvas() const {
  // Also false for a disabled canvas, which RootCanvasOf skips.
  return RootCanvasOf(gameObject()) == this;
}

Rect Canvas::CanvasToScreen(const Rect& r) const {
  const float f = scaleFactor();
  const float h = screenSize().y;
  // The flip uses the top edge, since y + height becomes the smallest pixel y: at factor 1 and
  // height 720, y 620 with height 80 gives 720 - 700 = 20.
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

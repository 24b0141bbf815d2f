/*
 * Works out where an interface element sits by walking from its root canvas down to the object.
 * PlacementOf collects the transforms between the two, starts from the canvas's RootPlacement and
 * feeds each PlaceChild result in as the parent of the next. Two rectangles travel together:
 * layout, which children anchor to and which leaves out Transform scaling, and canvas, the same
 * rectangle put through the accumulated map. No result is kept between calls, so a query repeats
 * the walk and sees the current field values.
 */
#include "platform/interface/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/interface/ui_canvas.h"

namespace zg::engine {

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width);
  const float y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that only touch count as apart: x 0..10 and x 10..20 give x0 = x1 = 10. The test
  // also keeps a negative width or height out of the result.
  if (x1 <= x0 || y1 <= y0) return Rect{x0, y0, 0.0f, 0.0f};
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

Rect CanvasMap::Apply(const Rect& r) const {
  const Vector2 a = Apply(r.min());
  const Vector2 b = Apply(r.max());
  // A negative scale swaps the corners, so they are sorted per axis: x 10..30 under scale -1 maps
  // to -10 and -30, giving x = -30 and width 20.
  const Vector2 lo = glm::min(a, b);
  const Vector2 hi = glm::max(a, b);
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

namespace {

Rect PlaceIn(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
             Vector2 anchoredPosition, Vector2 sizeDelta) {
  // With parent 1280 x 720 at the origin, both anchors and the pivot at (0, 1), position (20, -20)
  // and sizeDelta (200, 80), the box is the point (0, 720), the pivot lands at (20, 700) and the
  // minimum corner at (20, 620).
  const Vector2 boxMin = parent.min() + anchorMin * parent.size();
  const Vector2 boxMax = parent.min() + anchorMax * parent.size();
  const Vector2 box = boxMax - boxMin;
  const Vector2 size = box + sizeDelta;
  const Vector2 pivotPoint = boxMin + pivot * box + anchoredPosition;
  const Vector2 min = pivotPoint - pivot * size;
  return Rect{min.x, min.y, size.x, size.y};
}

// `over` where it was given, else `base`.
Vector2 Over(Vector2 over, Vector2 base) {
  // One NaN component discards the pair, so x cannot be overridden without y.
  return std::isnan(over.x) || std::isnan(over.y) ? base : over;
}

}  // namespace

Rect RectTransform::LocalRectIn(const Rect& parent) const {
  return PlaceIn(parent, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
}

void PortraitLayout::Awake() {
  if (!std::isfinite(margin) || margin < 0.0f) {
    Log::Errorf("PortraitLayout '{}': field 'margin': {} is not a size; using 0",
                HierarchyPath(gameObject()), margin);
    margin = 0.0f;
  }
  if (!std::isfinite(scale) || scale <= 0.0f) {
    Log::Errorf("PortraitLayout '{}': field 'scale': {} is not above 0; using 1",
                HierarchyPath(gameObject()), scale);
    scale = 1.0f;
  }
}

Rect PortraitLayout::LocalRectIn(const RectTransform& rect, const Rect& parent) const {
  return PlaceIn(parent, Over(anchorMin, rect.anchorMin), Over(anchorMax, rect.anchorMax),
                 Over(pivot, rect.pivot), Over(anchoredPosition, rect.anchoredPosition),
                 Over(sizeDelta, rect.sizeDelta));
}

Vector2 PortraitLayout::PivotOver(const RectTransform& rect) const {
  return Over(pivot, rect.pivot);
}

float PortraitLayout::ScaleIn(const Rect& own, const Rect& parent) const {
  float s = 1.0f;
  if (shrinkToFit) {
    const float m = std::isfinite(margin) ? std::max(0.0f, margin) : 0.0f;
    // Own 800 x 400 in a parent 720 x 1280 with margin 10 gives 700 / 800 = 0.875 here; the height
    // ratio of 3.15 then changes nothing.
    if (own.width > 0.0f) s = std::min(s, (parent.width - 2.0f * m) / own.width);
    if (own.height > 0.0f) s = std::min(s, (parent.height - 2.0f * m) / own.height);
  }
  const float k = std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
  // Applied after the fit, so a scale above 1 can push the element past the margin again.
  s *= k;
  // A parent too small to hold anything still leaves a drawable (tiny) element.
  return std::isfinite(s) && s > 0.0f ? s : k * 1e-3f;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size, Vector2 parentSize) {
  const int a = axis == 0 ? 0 : 1;
  // Anchors 0.25..0.75 in a parent 400 wide supply 200, so a size of 300 stores 100.
  sizeDelta[a] = size - (anchorMax[a] - anchorMin[a]) * parentSize[a];
}

Placement PlaceChild(const Placement& parent, const Transform& object, const RectTransform* rect) {
  Placement p;
  // Handed down unchanged, so descendants follow the root canvas's shape, not their parent's.
  p.portrait = parent.portrait;
  Vector2 pivot{0.5f, 0.5f};
  float extra = 1.0f;
  if (rect != nullptr) {
    const PortraitLayout* portrait =
        parent.portrait ? object.gameObject().GetComponent<PortraitLayout>() : nullptr;
    if (portrait != nullptr && portrait->enabled()) {
      p.layout = portrait->LocalRectIn(*rect, parent.layout);
      pivot = portrait->PivotOver(*rect);
      extra = portrait->ScaleIn(p.layout, parent.layout);
    } else {
      p.layout = rect->LocalRectIn(parent.layout);
      pivot = rect->pivot;
    }
  } else {
    // A group still takes its Transform below, scaled about the centre of the parent's rectangle.
    p.layout = parent.layout;
  }
  const Vector3 position = object.localPosition();
  const Vector3 scale = object.localScale();
  const Vector2 t{position.x, position.y};
  const Vector2 k = Vector2{scale.x, scale.y} * extra;
  // Local point q of this element lands at pivot + t + k * (q - pivot) in the parent's space.
  const Vector2 pivotPoint = p.layout.min() + pivot * p.layout.size();
  p.map.scale = parent.map.scale * k;
  // Collects the terms without q from that formula. With an identity parent, t = 0, pivot point
  // 100 and k = 0.5 the offset is 50, so q = 100 stays at 100 and q = 140 lands at 120.
  p.map.offset = parent.map.Apply(pivotPoint + t - k * pivotPoint);
  p.canvas = p.map.Apply(p.layout);
  return p;
}

std::string HierarchyPath(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
    path.insert(0, 1, '/');
    path.insert(0, t->gameObject().name());
  }
  return path;
}

Canvas* RootCanvasOf(const GameObject& object) {
  Canvas* root = nullptr;
  for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
    Canvas* c = t->gameObject().GetComponent<Canvas>();
    // The climb goes on after a match, so the last one found, the top-most, wins.
    if (c != nullptr && c->enabled()) root = c;
  }
  return root;
}

std::optional<Placement> PlacementOf(const GameObject& object) {
  Canvas* canvas = RootCanvasOf(object);
  if (canvas == nullptr) return std::nullopt;
  std::vector<const Transform*> chain;
  // The canvas was found on this same parent chain, so the loop meets it before running out of
  // parents. The canvas's own Transform is left out and does not move its children.
  for (const Transform* t = &object.transform(); t != &canvas->transform(); t = t->parent()) {
    chain.push_back(t);
  }
  Placement p = canvas->RootPlacement();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Transform* t = *it;
    p = PlaceChild(p, *t, t->gameObject().GetComponent<RectTransform>());
  }
  return p;
}

std::optional<Rect> RectTransform::CanvasRect() const {
  auto p = PlacementOf(gameObject());
  if (!p) return std::nullopt;
  return p->canvas;
}

std::optional<Rect> RectTransform::LayoutRect() const {
  auto p = PlacementOf(gameObject());
  if (!p) return std::nullopt;
  return p->layout;
}

std::optional<Rect> RectTransform::ScreenRect() const {
  auto p = PlacementOf(gameObject());
  if (!p) return std::nullopt;
  // The canvas cannot be null here, because PlacementOf has just found one.
  return RootCanvasOf(gameObject())->CanvasToScreen(p->canvas);
}

ZG_REGISTER_COMPONENT(RectTransform);
ZG_REGISTER_COMPONENT(PortraitLayout);

}  // namespace zg::engine

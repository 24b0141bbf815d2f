// RectTransform: where an interface element sits, relative to its parent's rectangle.
//
// Interface coordinates are canvas units (the canvas's reference resolution, see ui_canvas.h)
// with the origin at the bottom-left corner of the parent and y pointing up, as in the big
// commercial engines; only the final screen rectangle is in pixels with y pointing down.
//
// Placement of one element inside its parent's rectangle P:
//   the anchor box   A = P.min + anchorMin * P.size  ..  P.min + anchorMax * P.size
//   the size         S = A.size + sizeDelta        (anchors together: sizeDelta is the size)
//   the pivot point  Q = A.min + pivot * A.size + anchoredPosition
//   the rectangle    R = Q - pivot * S  ..  Q + (1 - pivot) * S
// The object's Transform then moves and scales the element and everything under it: its local
// position (x, y) adds to anchoredPosition, and its local scale (x, y) scales about the pivot.
// That is what animation clips move and scale. Rotation is not used by the interface.
//
// An object inside a canvas without a RectTransform is a plain group: it covers its parent's
// rectangle. Scene files: {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 1},
// "anchorMax": {"x": 0, "y": 1}, "pivot": {"x": 0, "y": 1}, "anchoredPosition": {"x": 20,
// "y": -20}, "sizeDelta": {"x": 200, "y": 80}}}
#pragma once

#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"

namespace zg::engine {

class Canvas;

// An axis-aligned rectangle: x, y is the minimum corner.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included on the minimum side only, so neighbours never both contain a point.
  bool Contains(Vector2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  bool operator==(const Rect&) const = default;
};

// The overlap of two rectangles (empty, with zero size, when they do not meet).
Rect Intersect(const Rect& a, const Rect& b);

// Maps an element's layout space (where its own rectangle and its children's anchors live) to
// canvas units: canvas = offset + scale * local.
struct CanvasMap {
  Vector2 scale{1.0f};
  Vector2 offset{0.0f};
  Vector2 Apply(Vector2 p) const { return offset + scale * p; }
  Rect Apply(const Rect& r) const;
};

// One element's placement: its rectangle in its own layout space and where that lands.
struct Placement {
  Rect layout;    // before the Transform's offset and scale; the parent's space
  CanvasMap map;  // this element's layout space to canvas units
  Rect canvas;    // the element on the canvas, in canvas units
};

class RectTransform final : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};         // lower-left anchor, as a fraction of the parent's size
  Vector2 anchorMax{0.5f, 0.5f};         // upper-right anchor
  Vector2 pivot{0.5f, 0.5f};             // the point anchoredPosition places; scaling centre
  Vector2 anchoredPosition{0.0f, 0.0f};  // pivot offset from the anchors' reference point
  Vector2 sizeDelta{100.0f, 100.0f};     // size beyond the anchor box (the size, when anchors meet)

  bool IsBehaviour() const override { return false; }

  // This element's rectangle inside a parent rectangle (layout space, before its Transform).
  Rect LocalRectIn(const Rect& parent) const;

  // Where the element is now, computed through its parents up to its canvas: in canvas units,
  // and in screen pixels (origin top-left, y down). Nullopt outside an enabled canvas.
  std::optional<Rect> CanvasRect() const;
  std::optional<Rect> ScreenRect() const;
  // The rectangle in its own layout space (what children anchor to). Nullopt outside a canvas.
  std::optional<Rect> LayoutRect() const;

  // Sets the size along one axis (0 x, 1 y) keeping the anchors: sizeDelta takes whatever the
  // anchor box inside the parent's rectangle (parentSize, in canvas units) does not give.
  void SetSizeWithCurrentAnchors(int axis, float size, Vector2 parentSize);

  template <class F>
  static void Reflect(F& f) {
    f.Field("anchorMin", &RectTransform::anchorMin);
    f.Field("anchorMax", &RectTransform::anchorMax);
    f.Field("pivot", &RectTransform::pivot);
    f.Field("anchoredPosition", &RectTransform::anchoredPosition);
    f.Field("sizeDelta", &RectTransform::sizeDelta);
  }
};

// Placement of an object's element inside a placed parent. A null rect stands for an object
// without a RectTransform (a group covering its parent).
Placement PlaceChild(const Placement& parent, const Transform& object, const RectTransform* rect);

// "Canvas/Panel/Play": the object's name after its ancestors', for messages about content.
std::string HierarchyPath(const GameObject& object);

// The root canvas an object belongs to (the top-most enabled Canvas among itself and its
// ancestors), or null.
Canvas* RootCanvasOf(const GameObject& object);

// Placement of any object inside its root canvas, walking down from the canvas. Nullopt when
// the object is not inside a canvas.
std::optional<Placement> PlacementOf(const GameObject& object);

}  // namespace zg::engine

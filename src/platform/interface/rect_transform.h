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

#include <limits>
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
  Rect layout;            // before the Transform's offset and scale; the parent's space
  CanvasMap map;          // this element's layout space to canvas units
  Rect canvas;            // the element on the canvas, in canvas units
  bool portrait = false;  // the root canvas is taller than wide (PortraitLayout applies)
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

// A second placement for a portrait canvas (one taller than wide; see Canvas::turnWithScreen),
// on the object of a RectTransform. Each of the five placement fields it gives replaces the
// RectTransform's while the canvas is portrait; a field it leaves out keeps the RectTransform's,
// so a scroll view's content can change its anchors while its scroll position stays the
// RectTransform's anchoredPosition. shrinkToFit then scales the element and everything under it
// down (never up), about its pivot, until it fits inside the parent with `margin` canvas units
// to spare on each side, and `scale` multiplies the result: a panel made for a landscape canvas
// keeps its shape in a narrow one. Landscape canvases ignore the component. Not for the children
// of a LayoutGroup, which places them itself.
//   {"type": "PortraitLayout", "fields": {"anchoredPosition": {"x": 90, "y": -12}}}
class PortraitLayout final : public Component {
 public:
  static constexpr float kKeep = std::numeric_limits<float>::quiet_NaN();

  Vector2 anchorMin{kKeep, kKeep};  // a field left at kKeep keeps the RectTransform's
  Vector2 anchorMax{kKeep, kKeep};
  Vector2 pivot{kKeep, kKeep};
  Vector2 anchoredPosition{kKeep, kKeep};
  Vector2 sizeDelta{kKeep, kKeep};
  bool shrinkToFit = false;  // scale down to fit inside the parent
  float margin = 0.0f;       // canvas units kept free on each side when shrinking to fit
  float scale = 1.0f;        // multiplies the element's scale in portrait

  // Reports a negative or non-number margin and a scale that is not above 0; puts them right.
  void Awake() override;

  // The element's rectangle in a parent rectangle with this placement over `rect`'s.
  Rect LocalRectIn(const RectTransform& rect, const Rect& parent) const;
  // The pivot in use: this one's, or the RectTransform's.
  Vector2 PivotOver(const RectTransform& rect) const;
  // The extra scale for an element whose own rectangle is `own` inside `parent`.
  float ScaleIn(const Rect& own, const Rect& parent) const;

  template <class F>
  static void Reflect(F& f) {
    f.Field("anchorMin", &PortraitLayout::anchorMin);
    f.Field("anchorMax", &PortraitLayout::anchorMax);
    f.Field("pivot", &PortraitLayout::pivot);
    f.Field("anchoredPosition", &PortraitLayout::anchoredPosition);
    f.Field("sizeDelta", &PortraitLayout::sizeDelta);
    f.Field("shrinkToFit", &PortraitLayout::shrinkToFit);
    f.Field("margin", &PortraitLayout::margin);
    f.Field("scale", &PortraitLayout::scale);
  }
};

// Placement of an object's element inside a placed parent. A null rect stands for an object
// without a RectTransform (a group covering its parent). In a portrait canvas an enabled
// PortraitLayout on the object places it instead.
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

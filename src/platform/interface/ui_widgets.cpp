/*
 * Implements the controls that react to the pointer events and navigation coming from
 * InterfaceSystem, and the group that places its children in a row or column. Listeners stored in
 * a scene are checked once in Awake and looked up again at every call. Buttons, toggles and
 * sliders share the press tracking, tint and interactable test of Selectable. Slider changes go
 * through Set and scrolling goes through MoveContent, so limits and change notices are handled in
 * one place for each. Layout and scroll code works in units with y pointing up, whereas pointer
 * positions have y pointing down.
 */
#include "platform/interface/ui_widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/interface/ui_canvas.h"
#include "platform/interface/ui_system.h"

namespace zg::engine {

namespace {

std::string TypeName(const Component& c) {
  const ComponentType* type = ComponentRegistry::Of(c);
  return type != nullptr ? type->name : std::string("Component");
}

// Compares registry entries by address, so the match is on the component's own registered type;
// one registered as a derived type is not found under its base.
Component* ComponentOfType(const GameObject& object, const ComponentType& type) {
  for (const auto& c : object.components()) {
    if (c->alive() && !c->destroyPending() && ComponentRegistry::Of(*c) == &type) return c.get();
  }
  return nullptr;
}

float Finite(float v, float fallback) {
  return std::isfinite(v) ? v : fallback;
}

}  // namespace

// ------------------------------------------------------------------------------------------
// Scene listeners

namespace detail {

// Drops listeners that cannot be called and logs one problem for each. The order of the tests
// matters: the target and the type are used in the later branches, after the first two have shown
// they exist.
void ValidateCalls(std::vector<PersistentCall>& calls, const Component& owner, const char* field) {
  std::vector<PersistentCall> kept;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const PersistentCall& call = calls[i];
    std::string problem;
    const ComponentType* type = ComponentRegistry::Find(call.component);
    if (!call.target) {
      problem = "no target object";
    } else if (type == nullptr) {
      problem = "no component type '" + call.component + "'";
    } else if (std::find(type->methodNames.begin(), type->methodNames.end(), call.method) ==
               type->methodNames.end()) {
      problem = "'" + call.component + "' has no operation '" + call.method + "'";
    } else if (ComponentOfType(*call.target, *type) == nullptr) {
      problem = "'" + call.target->name() + "' has no " + call.component + " component";
    }
    if (problem.empty()) {
      kept.push_back(call);
    } else {
      // The index is that of the original list, so it still points at the right scene item after
      // earlier ones were dropped.
      Log::Errorf("{} '{}': field '{}' item {}: {}; the listener is skipped", TypeName(owner),
                  HierarchyPath(owner.gameObject()), field, i, problem);
    }
  }
  calls = std::move(kept);
}

// Runs the listeners in list order. Target, type and component are looked up again for each call,
// since an earlier listener may have destroyed them.
void InvokeCalls(const std::vector<PersistentCall>& calls, const Json& value) {
  if (calls.empty()) return;
  // A listener may change the control and with it `calls`, so the loop runs over a copy (the
  // check cannot see that change through the listener).
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
  const std::vector<PersistentCall> copy = calls;
  for (const PersistentCall& call : copy) {
    GameObject* target = call.target.get();
    const ComponentType* type = ComponentRegistry::Find(call.component);
    if (target == nullptr || type == nullptr) continue;  // gone since the control woke
    if (Component* c = ComponentOfType(*target, *type)) {
      // An argument stored with the listener wins; a null one means the control's own value, such
      // as a toggle's new state, is passed on.
      ComponentRegistry::Call(*c, call.method,
                              call.argument.value.is_null() ? value : call.argument.value);
    }
  }
}

}  // namespace detail

// ------------------------------------------------------------------------------------------
// Selectable

void Selectable::Awake() {
  // A graphic set beforehand is kept; otherwise the one on the same object takes the tint.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  // Releases that come while the control is off must not leave it looking pressed when it is
  // enabled again.
  pressedBy_.clear();
  // The tint is multiplied into the graphic's colour, so white restores its own look.
  if (Graphic* g = targetGraphic.get()) g->set_tint(Color{1.0f, 1.0f, 1.0f, 1.0f});
}

// Looks at this object and at every ancestor up to the top; a single CanvasGroup that is not
// interactable is enough to block the control.
bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
    if (const auto* group = t->gameObject().GetComponent<CanvasGroup>()) {
      if (!group->interactable) return false;
    }
  }
  return true;
}

// Picks the colour by priority: disabled, then pressed, then selected, then normal. Called while
// the interface is laid out, so state changes need not call it themselves.
void Selectable::RefreshTint() {
  Graphic* g = targetGraphic.get();
  if (g == nullptr) return;
  const bool selected = EventSystem::selected() == this;
  const Color c = !IsInteractable() ? colors.disabledColor
                  : isPressed()     ? colors.pressedColor
                  : selected        ? colors.selectedColor
                                    : colors.normalColor;
  g->set_tint(c);
}

void Selectable::OnPointerDown(const PointerEventData& event) {
  if (!IsInteractable()) return;
  // Pointers are kept by id, so with two fingers on a control it stays pressed until both are
  // lifted. Entering an id twice is avoided.
  if (std::find(pressedBy_.begin(), pressedBy_.end(), event.pointerId) == pressedBy_.end()) {
    pressedBy_.push_back(event.pointerId);
  }
}

// Does not ask whether the control is interactable, so one that was disabled while held still lets
// go.
void Selectable::OnPointerUp(const PointerEventData& event) {
  std::erase(pressedBy_, event.pointerId);
}

// ------------------------------------------------------------------------------------------
// Button

void Button::Awake() {
  Selectable::Awake();
  // Runs before any click can arrive, so scene mistakes are logged at start and not at the first
  // press.
  detail::ValidateCalls(onClick.persistent, *this, "onClick");
}

void Button::OnPointerClick(const PointerEvent& /*event*/) {
  Press();
}

void Button::OnSubmit() {
  Press();
}

void Button::Press() {
  // Clicks, submits and direct calls all meet this test, so none of them can fire a disabled
  // button.
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

// ------------------------------------------------------------------------------------------
// Toggle

void Toggle::Awake() {
  Selectable::Awake();
  detail::ValidateCalls(onValueChanged.persistent, *this, "onValueChanged");
  // Brings the graphic in line with the value loaded from the scene, without telling listeners.
  RefreshGraphic();
}

void Toggle::set_isOn(bool value) {
  // An unchanged value is silent, which also ends the loop when two toggles set each other from
  // their listeners.
  if (value == isOn_) return;
  isOn_ = value;
  // The graphic is updated first, so listeners see the toggle in its new state.
  RefreshGraphic();
  onValueChanged.Invoke(isOn_);
}

// For code that mirrors an outside value into the toggle: the graphic follows but onValueChanged
// stays quiet.
void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn_ = value;
  RefreshGraphic();
}

void Toggle::Flip() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  set_isOn(!isOn_);
}

void Toggle::OnPointerClick(const PointerEvent& /*event*/) {
  Flip();
}

void Toggle::OnSubmit() {
  Flip();
}

void Toggle::RefreshGraphic() {
  // Switches the graphic component, not its object, so children of the mark stay as they are.
  if (Graphic* g = graphic.get()) g->set_enabled(isOn_);
}

// ------------------------------------------------------------------------------------------
// Slider

void Slider::Awake() {
  Selectable::Awake();
  detail::ValidateCalls(onValueChanged.persistent, *this, "onValueChanged");
  const std::string path = HierarchyPath(gameObject());
  // Comes before the order test and Clamp, because comparisons with NaN are false and would let a
  // broken range through.
  if (!std::isfinite(minValue_) || !std::isfinite(maxValue_)) {
    Log::Errorf("Slider '{}': field 'minValue'/'maxValue': {} .. {} is not a range; using 0 .. 1",
                path, minValue_, maxValue_);
    minValue_ = 0.0f;
    maxValue_ = 1.0f;
  }
  if (minValue_ > maxValue_) {
    Log::Errorf("Slider '{}': field 'maxValue': {} is below minValue {}; the two are swapped", path,
                maxValue_, minValue_);
    std::swap(minValue_, maxValue_);
  }
  // An enum read as a number can hold a value with no name. horizontal() and reversed() would both
  // answer false for it and silently treat the slider as bottom to top.
  if (static_cast<int>(direction) > static_cast<int>(SliderDirection::TopToBottom)) {
    Log::Errorf(
        "Slider '{}': field 'direction': {} is not a direction (0..3); using 0 (left to "
        "right)",
        path, static_cast<int>(direction));
    direction = SliderDirection::LeftToRight;
  }
  // Checked last, when the range is known to be usable. The value is written directly rather than
  // through Set, so loading does not call listeners.
  const float clamped = Clamp(value_);
  if (!std::isfinite(value_) || clamped != value_) {
    Log::Errorf("Slider '{}': field 'value': {} is outside {} .. {}{}; using {}", path, value_,
                minValue_, maxValue_, wholeNumbers_ ? " or not whole" : "", clamped);
    value_ = clamped;
  }
  UpdateVisuals();
}

// Brings a value into the range and, if asked, onto a whole number. The limits are ordered first
// because the setters can leave the minimum above the maximum. A value that is not finite becomes
// the lower limit.
float Slider::Clamp(float v) const {
  const float lo = std::min(minValue_, maxValue_);
  const float hi = std::max(minValue_, maxValue_);
  float out = std::isfinite(v) ? std::clamp(v, lo, hi) : lo;
  // Rounding can step outside the range, so it is limited again to the whole numbers inside: in
  // 0.4 .. 3.7 the value 3.7 rounds to 4 and comes back to 3.
  if (wholeNumbers_) out = std::clamp(std::round(out), std::ceil(lo), std::floor(hi));
  return out;
}

void Slider::Set(float v, bool notify) {
  const float next = Clamp(v);
  // Compared after clamping, so pushing further against an end causes no further notices.
  if (next == value_) return;
  value_ = next;
  // Fill and handle move before listeners run, so a listener that reads or changes the slider
  // finds it up to date.
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::set_value(float v) {
  Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
  Set(v, false);
}

float Slider::normalizedValue() const {
  // A range of zero length would divide by zero; it shows as empty.
  if (maxValue_ == minValue_) return 0.0f;
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

// Turns a share of the range into a value: 0.25 in 20 .. 60 gives 30. With whole numbers the
// result may snap to a neighbouring share.
void Slider::set_normalizedValue(float n) {
  const float t = std::isfinite(n) ? std::clamp(n, 0.0f, 1.0f) : 0.0f;
  Set(minValue_ + (maxValue_ - minValue_) * t, true);
}

void Slider::set_minValue(float v) {
  minValue_ = Finite(v, minValue_);
  Set(value_, true);
  // Set returns early if the value still fits, yet its share of the range has changed: 5 in 0 ..
  // 10 sits at 0.5, but in 2.5 .. 10 at 0.33.
  UpdateVisuals();
}

void Slider::set_maxValue(float v) {
  maxValue_ = Finite(v, maxValue_);
  Set(value_, true);
  // Needed for the same reason as in set_minValue: the value may stay while its share moves.
  UpdateVisuals();
}

void Slider::set_wholeNumbers(bool v) {
  wholeNumbers_ = v;
  // Switching this on snaps 2.6 to 3 and tells listeners. The range does not change, so Set's own
  // update of the visuals is enough.
  Set(value_, true);
}

bool Slider::horizontal() const {
  return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
}

// True when the value grows against the axis, to the left or downwards; bottom to top follows the
// upward axis of the anchors.
bool Slider::reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

// Shows the value through anchors, which are shares of the parent's size, so fill and handle stay
// right when the slider is resized.
void Slider::UpdateVisuals() {
  const int axis = horizontal() ? 0 : 1;
  const float n = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    Vector2 lo{0.0f, 0.0f};
    Vector2 hi{1.0f, 1.0f};
    if (reversed()) {
      // The fill grows from the far end: at 0.25 it spans 0.75 to 1, where the normal direction
      // spans 0 to 0.25.
      lo[axis] = 1.0f - n;
    } else {
      hi[axis] = n;
    }
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (RectTransform* handle = handleRect.get()) {
    Vector2 lo{0.0f, 0.0f};
    Vector2 hi{1.0f, 1.0f};
    // Both anchors sit on one point along the axis, so the handle keeps its own length there while
    // it stretches across the other axis.
    lo[axis] = hi[axis] = reversed() ? 1.0f - n : n;
    handle->anchorMin = lo;
    handle->anchorMax = hi;
  }
}

// Finds where the pointer lies along the slide area and sets the value from it. The area is the
// parent of the handle, or else of the fill, because their anchors are shares of that parent;
// measuring another rectangle would put the handle beside the pointer.
void Slider::SetFromPointer(Vector2 screen) {
  const RectTransform* area = nullptr;
  for (RectTransform* part : {handleRect.get(), fillRect.get()}) {
    if (area == nullptr && part != nullptr && part->transform().parent() != nullptr) {
      area = part->transform().parent()->gameObject().GetComponent<RectTransform>();
    }
  }
  // With neither part usable, the slider's own rectangle is the area.
  if (area == nullptr) area = GetComponent<RectTransform>();
  if (area == nullptr) return;
  const auto r = area->ScreenRect();
  if (!r) return;
  float n = 0.0f;
  if (horizontal()) {
    if (r->width <= 0.0f) return;
    n = (screen.x - r->x) / r->width;
  } else {
    if (r->height <= 0.0f) return;
    // In a rectangle with top 100 and height 200, a pointer at 150 gives (300 - 150) / 200 = 0.75.
    n = (r->y + r->height - screen.y) / r->height;  // screen y points down
  }
  if (reversed()) n = 1.0f - n;
  set_normalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& event) {
  Selectable::OnPointerDown(event);
  // A press alone moves the value to the pointer; no drag is needed.
  if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
  // Asked on each move, so a slider disabled in mid-drag stops following.
  if (IsInteractable()) SetFromPointer(event.position);
}

bool Slider::OnNavigate(Vector2 dir) {
  const float along = horizontal() ? dir.x : -dir.y;  // screen up is the slider's up
  // Returning false hands an arrow across the slider back to InterfaceSystem::Navigate, which
  // moves the selection.
  if (along == 0.0f) return false;
  // A tenth of the range per key press: 0.5 for 0 .. 5.
  const float step = wholeNumbers_ ? 1.0f : (maxValue_ - minValue_) * 0.1f;
  set_value(value_ + (reversed() ? -along : along) * step);
  // Also true at the end of the range, so holding the direction there does not jump to another
  // control.
  return true;
}

// ------------------------------------------------------------------------------------------
// ScrollRect

struct ScrollRect::Geometry {
  Rect content;                // canvas units
  Rect view;                   // canvas units
  Vector2 unitScale;           // canvas units per unit of the content's anchoredPosition
  float pixelsPerUnit = 1.0f;  // screen pixels per canvas unit
};

void ScrollRect::Awake() {
  detail::ValidateCalls(onValueChanged.persistent, *this, "onValueChanged");
  if (!content) {
    Log::Errorf("ScrollRect '{}': field 'content': not set; the view does not scroll",
                HierarchyPath(gameObject()));
  }
  // The rate is raised to a power in LateUpdate: above 1 the glide would speed up, and a negative
  // one would give NaN.
  if (!std::isfinite(decelerationRate) || decelerationRate < 0.0f || decelerationRate > 1.0f) {
    Log::Errorf("ScrollRect '{}': field 'decelerationRate': {} is outside 0..1; using 0.135",
                HierarchyPath(gameObject()), decelerationRate);
    decelerationRate = 0.135f;
  }
}

// Fills in the rectangles of content and view, both in canvas units. It fails if a part is missing
// or cannot be placed, and the callers then leave the scroll state alone.
bool ScrollRect::Measure(Geometry& g) const {
  RectTransform* c = content.get();
  if (c == nullptr || c->transform().parent() == nullptr) return false;
  // A group that fits its content may change the content's size, so it is arranged before the
  // rectangles are read.
  if (auto* group = c->GetComponent<LayoutGroup>()) group->Arrange();
  const RectTransform* v = viewport.get();
  if (v == nullptr) v = GetComponent<RectTransform>();
  if (v == nullptr) return false;
  const auto cp = PlacementOf(c->gameObject());
  const auto vp = PlacementOf(v->gameObject());
  const auto pp = PlacementOf(c->transform().parent()->gameObject());
  if (!cp || !vp || !pp) return false;
  g.content = cp->canvas;
  g.view = vp->canvas;
  // The content's position is given in its parent's units, so the parent's scale is the one that
  // converts it.
  g.unitScale = pp->map.scale;
  // Callers divide by these scales.
  if (g.unitScale.x == 0.0f || g.unitScale.y == 0.0f) return false;
  if (const Canvas* canvas = RootCanvasOf(gameObject())) g.pixelsPerUnit = canvas->scaleFactor();
  return true;
}

// 0 means the content's left or bottom edge meets the view's, 1 the right or top. Content 300 wide
// in a view of 100 has a range of 200; with its left edge 50 before the view's this gives 0.25.
// Content that fits gives 0.
float ScrollRect::NormalizedOn(int axis) const {
  Geometry g;
  if (!Measure(g)) return 0.0f;
  const float range = g.content.size()[axis] - g.view.size()[axis];
  if (range <= 0.0f) return 0.0f;
  return std::clamp((g.view.min()[axis] - g.content.min()[axis]) / range, 0.0f, 1.0f);
}

// The reverse of NormalizedOn: works out where the content's lower edge should be and moves it
// there.
void ScrollRect::SetNormalizedOn(int axis, float value) {
  Geometry g;
  if (!Measure(g)) return;
  const float n = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
  const float range = g.content.size()[axis] - g.view.size()[axis];
  float target = 0.0f;
  if (range <= 0.0f) {
    // Smaller than the view: against its left (top) edge.
    target = axis == 0 ? g.view.x : g.view.max().y - g.content.height;
  } else {
    target = g.view.min()[axis] - n * range;
  }
  Vector2 delta{0.0f};
  // The distance is in canvas units: 50 of them at a parent scale of 2 are 25 units of
  // anchoredPosition.
  delta[axis] = (target - g.content.min()[axis]) / g.unitScale[axis];
  // A glide still running would carry the content on from the new place.
  StopMovement();
  MoveContent(delta);
}

float ScrollRect::horizontalNormalizedPosition() const {
  return NormalizedOn(0);
}
void ScrollRect::set_horizontalNormalizedPosition(float value) {
  SetNormalizedOn(0, value);
}
float ScrollRect::verticalNormalizedPosition() const {
  return NormalizedOn(1);
}
void ScrollRect::set_verticalNormalizedPosition(float value) {
  SetNormalizedOn(1, value);
}

void ScrollRect::CenterOn(const RectTransform& target) {
  Geometry g;
  if (!Measure(g)) return;
  const auto at = PlacementOf(target.gameObject());
  if (!at) return;
  Vector2 delta{0.0f};
  for (int axis = 0; axis < 2; ++axis) {
    // An axis that does not scroll keeps its place.
    if (axis == 0 ? !horizontal : !vertical) continue;
    delta[axis] = (g.view.center()[axis] - at->canvas.center()[axis]) / g.unitScale[axis];
  }
  StopMovement();
  // MoveContent holds the content to its edges, so a target near an edge comes as close to the
  // middle as they allow.
  MoveContent(delta);
}

// Applies a move, pulls the content back where it went too far, and tells listeners if the
// normalized position changed. The delta is in units of the content's anchoredPosition.
void ScrollRect::MoveContent(Vector2 delta) {
  RectTransform* c = content.get();
  if (c == nullptr) return;
  const Vector2 before{horizontalNormalizedPosition(), verticalNormalizedPosition()};
  const Vector2 start = c->anchoredPosition;
  c->anchoredPosition += delta;
  Geometry g;
  if (Measure(g)) {
    // Keep the content covering the view (or against its left / top edge when smaller).
    for (int axis = 0; axis < 2; ++axis) {
      const float range = g.content.size()[axis] - g.view.size()[axis];
      float lo = g.content.min()[axis];
      float wanted = lo;
      if (range <= 0.0f) {
        wanted = axis == 0 ? g.view.x : g.view.max().y - g.content.height;
      } else {
        // The content's lower edge may lie between the view's edge less the range and the view's
        // edge. With the view at 0 and a range of 200 that is -200 .. 0, so 30 goes back to 0.
        wanted = std::clamp(lo, g.view.min()[axis] - range, g.view.min()[axis]);
      }
      if (wanted != lo) {
        c->anchoredPosition[axis] += (wanted - lo) / g.unitScale[axis];
        // Hitting an edge ends the glide on that axis, while the other axis carries on.
        velocity_[axis] = 0.0f;
      }
    }
  }
  // Counts the way really travelled after the correction, so dragging against an edge builds up no
  // glide.
  dragMoved_ += c->anchoredPosition - start;
  const Vector2 after{horizontalNormalizedPosition(), verticalNormalizedPosition()};
  if (after != before) onValueChanged.Invoke(after);
}

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
  dragging_ = true;
  // From where the finger went down, so the content follows it exactly.
  lastPointer_ = event.pressPosition;
  // Taking hold of gliding content stops it.
  velocity_ = Vector2{0.0f};
  dragMoved_ = Vector2{0.0f};
}

void ScrollRect::OnDrag(const PointerEventData& event) {
  // Lets a drag that was never begun work too, starting from the press position.
  if (!dragging_) OnBeginDrag(event);
  Geometry g;
  if (!Measure(g)) return;
  const Vector2 pixels = event.position - lastPointer_;
  // Moved on even if the content is stuck at an edge, so it follows at once when the pointer turns
  // back.
  lastPointer_ = event.position;
  // Screen pixels to the content's units; screen y points down, canvas y up.
  Vector2 delta{pixels.x / g.pixelsPerUnit / g.unitScale.x,
                -pixels.y / g.pixelsPerUnit / g.unitScale.y};
  if (!horizontal) delta.x = 0.0f;
  if (!vertical) delta.y = 0.0f;
  MoveContent(delta);
}

void ScrollRect::OnEndDrag(const PointerEventData& /*event*/) {
  // The velocity is kept; LateUpdate carries on with it as a glide.
  dragging_ = false;
}

// Keeps the same point of the content in the middle when the view changes size, for example after
// a window resize.
void ScrollRect::FollowViewSize() {
  Geometry g;
  if (!Measure(g)) return;
  // The first call has nothing to compare with and just records. During a drag the pointer decides
  // the position.
  if (viewKnown_ && g.view.size() != viewSize_ && !dragging_) {
    const Vector2 middle = g.view.center() - g.content.min();
    Vector2 delta{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
      if (axis == 0 ? !horizontal : !vertical) continue;
      // If the middle was 150 from the content's edge and is now 200, the content moves by 50 and
      // point 150 is central again.
      delta[axis] = (middle[axis] - viewMiddle_[axis]) / g.unitScale[axis];
    }
    MoveContent(delta);
    // The content has moved, so the middle stored below must come from a fresh measurement.
    if (!Measure(g)) return;
  }
  viewKnown_ = true;
  viewSize_ = g.view.size();
  viewMiddle_ = g.view.center() - g.content.min();
}

void ScrollRect::LateUpdate() {
  FollowViewSize();
  const float dt = Time::unscaledDeltaTime();
  // Also guards the division below. Unscaled time keeps lists gliding while game time is slowed or
  // stopped.
  if (dt <= 0.0f) return;
  if (dragging_) {
    // The gliding speed follows the recent drag speed.
    const Vector2 speed = dragMoved_ / dt;
    // Blends towards the newest speed to smooth out single jerks: a frame of 0.02 s takes a fifth
    // of the difference, one of 0.1 s or longer takes it all.
    velocity_ = velocity_ + (speed - velocity_) * std::min(1.0f, dt * 10.0f);
    dragMoved_ = Vector2{0.0f};
    return;
  }
  dragMoved_ = Vector2{0.0f};
  if (!inertia) velocity_ = Vector2{0.0f};
  if (velocity_ == Vector2{0.0f}) {
    // At rest: a picture that changed its size or shape may have left the content off the
    // view; moving it by nothing puts it back inside.
    MoveContent(Vector2{0.0f});
    return;
  }
  // The power makes the slowing independent of the frame rate: at 0.135 the speed falls to 13.5%
  // in one second, however many frames that took.
  velocity_ *= std::pow(decelerationRate, dt);
  // Decay alone would never reach zero, so a glide below one unit per second ends here.
  if (glm::length(velocity_) < 1.0f) {
    velocity_ = Vector2{0.0f};
    return;
  }
  Vector2 step = velocity_ * dt;
  if (!horizontal) step.x = 0.0f;
  if (!vertical) step.y = 0.0f;
  MoveContent(step);
}

// ------------------------------------------------------------------------------------------
// LayoutGroup

namespace {

// Asks for activeSelf, so a group inside an inactive parent still measures its children.
std::vector<RectTransform*> LaidOutChildren(const Transform& parent) {
  std::vector<RectTransform*> out;
  for (Transform* child : parent.children()) {
    const GameObject& go = child->gameObject();
    if (!go.activeSelf() || go.destroyPending()) continue;
    if (auto* r = go.GetComponent<RectTransform>()) out.push_back(r);
  }
  return out;
}

}  // namespace

// Padding, children and gaps along the main axis: widths 40 and 60, spacing 10 and padding 5 on
// both sides give 120. sizeDelta is used as the length because ArrangeIn pins each child's anchors
// to one point.
float LayoutGroup::ContentLength() const {
  const int main = axis == LayoutAxis::Horizontal ? 0 : 1;
  const auto children = LaidOutChildren(transform());
  float length = main == 0 ? padding.left + padding.right : padding.top + padding.bottom;
  for (const RectTransform* r : children) length += std::max(0.0f, r->sizeDelta[main]);
  if (!children.empty()) length += spacing * static_cast<float>(children.size() - 1);
  return length;
}

// For callers outside the layout pass; the parent's size has to be looked up because the group's
// own size may depend on it.
void LayoutGroup::Arrange() {
  const Transform* parent = transform().parent();
  if (parent == nullptr) return;
  const auto p = PlacementOf(parent->gameObject());
  if (p) ArrangeIn(p->layout.size());
}

void LayoutGroup::ArrangeIn(Vector2 parentSize) {
  RectTransform* own = GetComponent<RectTransform>();
  if (own == nullptr) return;
  const int main = axis == LayoutAxis::Horizontal ? 0 : 1;
  const float length = ContentLength();
  // Must precede the size calculation below, which reads the sizeDelta this may change.
  if (fitToContent) own->SetSizeWithCurrentAnchors(main, length, parentSize);
  // The anchors give a share of the parent: stretched from 0 to 1 in 400 with a sizeDelta of -20,
  // the group is 380 wide.
  const Vector2 size = (own->anchorMax - own->anchorMin) * parentSize + own->sizeDelta;
  // Limited to the nine alignments so the row and column stay within 0 .. 2. Value 7 gives column
  // 0.5 and row 1, bottom centre.
  const int anchor = std::clamp(static_cast<int>(childAlignment), 0, 8);
  const float column = static_cast<float>(anchor % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
  const int anchorRow = anchor / 3;  // the alignments go row by row, three to a row
  const float row = static_cast<float>(anchorRow) * 0.5f;  // 0 top, 0.5 middle, 1 bottom
  const float innerW = size.x - padding.left - padding.right;
  const float innerH = size.y - padding.top - padding.bottom;
  // Distances from the group's top-left corner, x to the right and y down.
  float x = padding.left;
  float y = padding.top;
  if (main == 0) {
    // Shares out the free space: width 200 with length 120, centred, starts 40 after the padding.
    // Content longer than the group makes this negative and, when centred, sticks out on both
    // sides.
    x += (size.x - length) * column;
  } else {
    y += (size.y - length) * row;
  }
  for (RectTransform* child : LaidOutChildren(transform())) {
    // Negative sizes count as zero, as in ContentLength, so the two stay in step.
    const Vector2 s = glm::max(child->sizeDelta, Vector2{0.0f});
    float left = x;
    float top = y;
    if (main == 0) {
      // Across the main axis each child is aligned by itself, within the padding.
      top = padding.top + (innerH - s.y) * row;
      x += s.x + spacing;
    } else {
      left = padding.left + (innerW - s.x) * column;
      y += s.y + spacing;
    }
    // Pins the child to the group's top-left corner, overwriting whatever anchors it had.
    child->anchorMin = Vector2{0.0f, 1.0f};
    child->anchorMax = Vector2{0.0f, 1.0f};
    // The position is that of the child's pivot, with y pointing up. Left 45, width 40 and pivot
    // 0.5 give x 65; top 5, height 20 and pivot 0.5 give y -15.
    child->anchoredPosition =
        Vector2{left + s.x * child->pivot.x, -(top + s.y * (1.0f - child->pivot.y))};
  }
}

// Scene listeners name their component type as text, and ValidateCalls and InvokeCalls resolve
// that name through this registry.
ZG_REGISTER_COMPONENT(Button);
ZG_REGISTER_COMPONENT(Toggle);
ZG_REGISTER_COMPONENT(Slider);
ZG_REGISTER_COMPONENT(ScrollRect);
ZG_REGISTER_COMPONENT(LayoutGroup);

}  // namespace zg::engine

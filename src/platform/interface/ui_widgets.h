// The interface's controls: Button, Toggle, Slider, ScrollRect, and the layout groups.
//
// Controls react to pointers routed by the interface system (event_system.h) and to scripted
// clicks (`click NAME` calls OnPointerClick). A control needs a raycast target to be hit: the
// Image on its own object or on a child.
//
// Listeners. Each control's events take listeners in code (AddListener, returning a handle for
// RemoveListener) and listeners named in scene files, which run first, in file order:
//   "onClick": [{"target": 12, "component": "GameManager", "method": "QuitLevel"},
//               {"target": 12, "component": "Label", "method": "SetText", "argument": "Hi"}]
// A scene listener calls the named operation (`f.Method` in the component's Reflect) of the
// first component of that type on the target object, through ComponentRegistry::Call. Its
// argument is "argument" when given, else the event's value (a toggle's bool, a slider's
// number). A listener whose target, component type or operation does not exist is reported
// when the control first wakes (naming the object, the field and the entry) and is skipped.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/reflect.h"
#include "platform/interface/event_system.h"
#include "platform/interface/pointer.h"
#include "platform/interface/rect_transform.h"
#include "platform/interface/ui_graphics.h"

namespace zg::engine {

// Any JSON value, passed through as written (the argument of a scene listener).
struct CallArgument {
  Json value;  // null: the event's own value
};

template <>
struct JsonCodec<CallArgument> {
  static void Write(const CallArgument& v, Json& out, const ReadOptions&) { out = v.value; }
  static bool Read(const Json& in, CallArgument& v, const ReadOptions&, std::string&) {
    v.value = in;
    return true;
  }
};

// One listener named in a scene file.
struct PersistentCall {
  Ref<GameObject> target;  // the object whose component is called
  std::string component;   // its registered component type
  std::string method;      // the operation's name
  CallArgument argument;   // fixed argument; null passes the event's value

  template <class F>
  static void Reflect(F& f) {
    f.Field("target", &PersistentCall::target);
    f.Field("component", &PersistentCall::component);
    f.Field("method", &PersistentCall::method);
    f.Field("argument", &PersistentCall::argument);
  }
};

namespace detail {
// Checks the scene listeners of one event once; reports and drops the broken ones.
void ValidateCalls(std::vector<PersistentCall>& calls, const Component& owner, const char* field);
// Runs the scene listeners with the event's value.
void InvokeCalls(const std::vector<PersistentCall>& calls, const Json& value);
}  // namespace detail

// An event of a control with listeners of signature void(Args...).
template <class... Args>
class InterfaceEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Adds a code listener; the handle removes it again.
  int AddListener(Listener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
  }
  void RemoveListener(int handle) {
    std::erase_if(listeners_, [handle](const auto& l) { return l.first == handle; });
  }
  // Removes the code listeners; scene listeners stay.
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size() + persistent.size(); }

  // Runs scene listeners, then code listeners in the order added. A listener added while the
  // event runs waits for the next time; one removed while it runs is not called.
  void Invoke(Args... args) {
    Json value = nullptr;
    if constexpr (sizeof...(Args) == 1) {
      (JsonCodec<std::remove_cvref_t<Args>>::Write(args, value, ReadOptions{}), ...);
    }
    detail::InvokeCalls(persistent, value);
    std::vector<int> ids;
    ids.reserve(listeners_.size());
    for (const auto& l : listeners_) ids.push_back(l.first);
    for (int id : ids) {
      for (std::size_t i = 0; i < listeners_.size(); ++i) {
        if (listeners_[i].first != id) continue;
        Listener copy = listeners_[i].second;  // the listener may remove itself
        copy(args...);
        break;
      }
    }
  }

  std::vector<PersistentCall> persistent;  // from the scene file

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

template <class... Args>
struct JsonCodec<InterfaceEvent<Args...>> {
  static void Write(const InterfaceEvent<Args...>& v, Json& out, const ReadOptions& opt) {
    JsonCodec<std::vector<PersistentCall>>::Write(v.persistent, out, opt);
  }
  static bool Read(const Json& in, InterfaceEvent<Args...>& v, const ReadOptions& opt,
                   std::string& err) {
    return JsonCodec<std::vector<PersistentCall>>::Read(in, v.persistent, opt, err);
  }
};

// How a control tints its target graphic in each state.
struct ColorBlock {
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  template <class F>
  static void Reflect(F& f) {
    f.Field("normalColor", &ColorBlock::normalColor);
    f.Field("pressedColor", &ColorBlock::pressedColor);
    f.Field("selectedColor", &ColorBlock::selectedColor);
    f.Field("disabledColor", &ColorBlock::disabledColor);
  }
};

// The base of every control: interactable flag, pressed state and tint.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISubmitHandler {
 public:
  bool interactable = true;    // false: the control ignores input and shows disabledColor
  Ref<Graphic> targetGraphic;  // tinted by state; default: the Graphic on this object
  ColorBlock colors;

  void Awake() override;
  void OnDisable() override;

  // interactable, and no CanvasGroup above says otherwise.
  bool IsInteractable() const;
  // Held by at least one pointer.
  bool isPressed() const { return !pressedBy_.empty(); }
  // Applies the tint of the current state to the target graphic (the interface does this
  // before drawing).
  void RefreshTint();

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnSubmit() override {}

  template <class F>
  static void Reflect(F& f) {
    f.Field("interactable", &Selectable::interactable);
    f.Field("targetGraphic", &Selectable::targetGraphic);
    f.Field("colors", &Selectable::colors);
  }

 protected:
  std::vector<int> pressedBy_;  // pointer ids holding the control
};

class Button final : public Selectable, public IPointerClickHandler {
 public:
  InterfaceEvent<> onClick;  // a press released over the button, a submit, a scripted click

  void Awake() override;
  void OnPointerClick(const PointerEvent& event) override;
  void OnSubmit() override;
  // Clicks the button from code, as a tap would (nothing when not interactable).
  void Press();

  template <class F>
  static void Reflect(F& f) {
    Selectable::Reflect(f);
    f.Field("onClick", &Button::onClick);
    f.Method("Press", &Button::Press);
  }
};

class Toggle final : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;                 // the check mark: enabled while on
  InterfaceEvent<bool> onValueChanged;  // the new value, whenever it changes

  bool isOn() const { return isOn_; }
  // Changes the value; listeners hear of a change.
  void set_isOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  void Awake() override;
  void OnPointerClick(const PointerEvent& event) override;
  void OnSubmit() override;

  template <class F>
  static void Reflect(F& f) {
    Selectable::Reflect(f);
    f.Field("isOn", &Toggle::isOn_);
    f.Field("graphic", &Toggle::graphic);
    f.Field("onValueChanged", &Toggle::onValueChanged);
    f.Method("set_isOn", &Toggle::set_isOn);
  }

 private:
  void Flip();
  void RefreshGraphic();
  bool isOn_ = true;
};

enum class SliderDirection : std::uint8_t {
  LeftToRight = 0,
  RightToLeft = 1,
  BottomToTop = 2,
  TopToBottom = 3,
};

// A value between minValue and maxValue, shown by a fill and a handle and set by dragging.
// The value is always kept inside the range (and whole when wholeNumbers). The fill's anchors
// stretch from the start to the value; the handle's anchors sit at the value. Pointers set the
// value from their place along the handle's parent (else the fill's parent, else the slider).
class Slider final : public Selectable, public IDragHandler {
 public:
  Ref<RectTransform> fillRect;    // stretched from the start to the value
  Ref<RectTransform> handleRect;  // placed at the value
  SliderDirection direction = SliderDirection::LeftToRight;
  InterfaceEvent<float> onValueChanged;  // the new value, whenever it changes

  float value() const { return value_; }
  // Clamps (and rounds, for whole numbers) and tells the listeners when the value changed.
  void set_value(float v);
  void SetValueWithoutNotify(float v);
  // The value as 0..1 along the range (0 when the range is empty).
  float normalizedValue() const;
  void set_normalizedValue(float n);

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  // Changing the range or rounding clamps the value again (telling the listeners if it moved).
  void set_minValue(float v);
  void set_maxValue(float v);
  void set_wholeNumbers(bool v);

  void Awake() override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  bool UsesDragThreshold() const override { return false; }
  bool OnNavigate(Vector2 direction) override;
  // Places the fill and the handle for the current value.
  void UpdateVisuals();

  template <class F>
  static void Reflect(F& f) {
    Selectable::Reflect(f);
    f.Field("fillRect", &Slider::fillRect);
    f.Field("handleRect", &Slider::handleRect);
    f.Field("direction", &Slider::direction);
    f.Field("minValue", &Slider::minValue_);
    f.Field("maxValue", &Slider::maxValue_);
    f.Field("wholeNumbers", &Slider::wholeNumbers_);
    f.Field("value", &Slider::value_);
    f.Field("onValueChanged", &Slider::onValueChanged);
    f.Method("set_value", &Slider::set_value);
  }

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void SetFromPointer(Vector2 screen);
  bool horizontal() const;
  bool reversed() const;

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
};

// Scrolls its content inside a viewport by dragging, or from code through the normalised
// positions: 0 shows the content's left (bottom) end, 1 its right (top) end. The content is
// always kept covering the viewport (clamped); content smaller than the viewport sits at its
// left (top) edge and reads as position 0. After a drag the content glides on and slows down
// (inertia) unless inertia is off. Put a RectMask on the viewport to clip the content.
class ScrollRect final : public Component, public IDragHandler {
 public:
  Ref<RectTransform> content;              // what moves
  Ref<RectTransform> viewport;             // the visible window; default: this object's rectangle
  bool horizontal = true;                  // drags move the content sideways
  bool vertical = false;                   // drags move the content up and down
  bool inertia = true;                     // the content glides on after a drag
  float decelerationRate = 0.135f;         // speed kept after one second of gliding
  InterfaceEvent<Vector2> onValueChanged;  // the normalised position, whenever it changes

  float horizontalNormalizedPosition() const;
  void set_horizontalNormalizedPosition(float value);
  float verticalNormalizedPosition() const;
  void set_verticalNormalizedPosition(float value);
  // Moves the content (clamped, as a drag would) so that `target`, an element inside it, comes
  // as near the middle of the view as the content allows, along the axes the view scrolls.
  void CenterOn(const RectTransform& target);
  // Units per second the content glides at (canvas units of the content's parent).
  Vector2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = Vector2{0.0f}; }

  void Awake() override;
  void LateUpdate() override;
  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("content", &ScrollRect::content);
    f.Field("viewport", &ScrollRect::viewport);
    f.Field("horizontal", &ScrollRect::horizontal);
    f.Field("vertical", &ScrollRect::vertical);
    f.Field("inertia", &ScrollRect::inertia);
    f.Field("decelerationRate", &ScrollRect::decelerationRate);
    f.Field("onValueChanged", &ScrollRect::onValueChanged);
    f.Method("set_horizontalNormalizedPosition", &ScrollRect::set_horizontalNormalizedPosition);
  }

 private:
  struct Geometry;
  bool Measure(Geometry& g) const;
  float NormalizedOn(int axis) const;
  void SetNormalizedOn(int axis, float value);
  // Moves the content by a delta in its parent's units, clamped; reports a change.
  void MoveContent(Vector2 delta);
  // When the view changed its size since the last frame (a phone turned, a window resized),
  // moves the content so that what was in the middle of the view is in the middle again.
  void FollowViewSize();

  bool dragging_ = false;
  bool viewKnown_ = false;
  Vector2 viewSize_{0.0f};    // canvas units, at the last frame
  Vector2 viewMiddle_{0.0f};  // the view's centre from the content's corner, at the last frame
  Vector2 lastPointer_{0.0f};
  Vector2 velocity_{0.0f};
  Vector2 dragMoved_{0.0f};  // content units moved since the last frame's end
};

struct RectOffset {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;

  template <class F>
  static void Reflect(F& f) {
    f.Field("left", &RectOffset::left);
    f.Field("right", &RectOffset::right);
    f.Field("top", &RectOffset::top);
    f.Field("bottom", &RectOffset::bottom);
  }
};

enum class LayoutAxis : std::uint8_t { Horizontal = 0, Vertical = 1 };

// Lines up the active children that have a RectTransform, in sibling order, along one axis:
// each child keeps its own size (sizeDelta) and gets its anchors and position from the group.
// childAlignment places the row inside the padded rectangle; fitToContent makes the group's
// own length along the axis what the children need (a scroll view's content). The interface
// arranges groups every frame before input and before drawing; Arrange() does it now.
class LayoutGroup final : public Component {
 public:
  LayoutAxis axis = LayoutAxis::Horizontal;
  float spacing = 0.0f;  // canvas units between neighbours
  RectOffset padding;    // canvas units inside the group's edges
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool fitToContent = false;  // the group's length along the axis follows its children

  bool IsBehaviour() const override { return false; }

  // The length along the axis the children need, padding included.
  float ContentLength() const;
  // Sizes the group (fitToContent) and places the children.
  void Arrange();
  // The same, given the group's parent rectangle size (the interface's layout pass).
  void ArrangeIn(Vector2 parentSize);

  template <class F>
  static void Reflect(F& f) {
    f.Field("axis", &LayoutGroup::axis);
    f.Field("spacing", &LayoutGroup::spacing);
    f.Field("padding", &LayoutGroup::padding);
    f.Field("childAlignment", &LayoutGroup::childAlignment);
    f.Field("fitToContent", &LayoutGroup::fitToContent);
  }
};

}  // namespace zg::engine

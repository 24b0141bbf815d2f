// Pointer and navigation events of the interface, and EventSystem, the static facade over the
// current engine's interface input (see ui_system.h for the routing itself).
//
// Routing, per pointer (mouse 0, each finger its own id), from the frame's pointer events:
//   down   the top-most raycast target under the pointer is hit (front canvas first); the
//          first control on that object or above it that takes presses gets OnPointerDown,
//          and the pointer is followed until it goes up. A hit on any interface graphic
//          marks the frame's pointer input used (InputState::MarkPointerUsed), so gameplay
//          ignores it; so do the moves and the release of a followed pointer.
//   move   the first drag handler above the hit gets OnBeginDrag once the pointer has moved
//          dragThreshold pixels (at once for handlers that ask, like sliders and the
//          joystick), then OnDrag on every move. A drag taken over by another control (a
//          scroll view around a button) ends the press: the button gets OnPointerUp and no
//          click.
//   up     OnEndDrag, OnPointerUp, then OnPointerClick when the release is over the same
//          control the press was on.
// Navigation: EventSystem::SetSelected picks a control; the arrow keys move the selection to
// the nearest control in that direction (left/right change a selected slider instead), and
// Return or the virtual button "Action" submits it (a button clicks, a toggle flips).
// Pointer presses do not move the selection.
#pragma once

#include "platform/core/input.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/interface/pointer.h"

namespace zg::engine {

class GameObject;
class Selectable;

struct PointerEventData {
  int pointerId = 0;
  Vector2 position{0.0f};       // screen pixels, origin top-left
  Vector2 pressPosition{0.0f};  // where the pointer went down
  Vector2 delta{0.0f};          // movement since the previous event of this pointer
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& /*event*/) {}
  virtual void OnDrag(const PointerEventData& event) = 0;
  virtual void OnEndDrag(const PointerEventData& /*event*/) {}
  // False: the drag starts with the first move (controls that follow the finger exactly).
  virtual bool UsesDragThreshold() const { return true; }
};

// Navigation: a selected control being submitted, or moved within (a slider's left/right).
class ISubmitHandler {
 public:
  virtual ~ISubmitHandler() = default;
  virtual void OnSubmit() = 0;
  // A navigation key while selected; true when the control used it (so it stays selected).
  virtual bool OnNavigate(Vector2 /*direction*/) { return false; }
};

class EventSystem {
 public:
  // The control keyboard and controller navigation act on (null: none).
  static void SetSelected(Selectable* selectable);
  static Selectable* selected();
  // Whether any pointer is over an interface graphic that blocks it, or pressed on one.
  static bool IsPointerOverInterface();
  // Whether this pointer is pressed on the interface now.
  static bool IsPointerPressed(int pointerId);
  // Pixels a pointer moves before a drag starts (default 10).
  static float dragThreshold();
  static void set_dragThreshold(float pixels);
};

}  // namespace zg::engine

// The virtual input layer: named buttons and axes, keys and pointer events. Devices (keyboard,
// game controllers, touch widgets) and scripted runs feed it between frames; game code reads
// it during the frame. "Down" and "Up" hold for the one frame after the change, and a press
// and release that both happen between two frames still count as one press.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace zg::engine {

enum class KeyCode {
  None,
  Escape,
  Space,
  Return,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  A,
  D,
  W,
  S,
  J,
  K,
  L,
  X,
  Z,
  C,
  F,
  F11,
  Tab,
  Backspace,
};

// The kinds of device a player plays with: the screen (taps, clicks, the on-screen controls), the
// keyboard, or a game controller. Hints name the controls of the kind the player used last.
enum class InputDevice { Touch, Keyboard, Controller };

// The buttons of a mouse. The left button also drives the pointer (PointerEvent, pointer 0), as
// a touch would; the others reach only the mouse state below (development tools use them).
enum class MouseButton { Left, Right, Middle };

struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Down;
  Vector2 position{0.0f};  // screen pixels, origin top-left
  int pointerId = 0;
};

class InputState {
 public:
  // Called by the engine at the start of each frame: publishes what was fed since the last.
  void BeginFrame();

  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  float GetAxis(std::string_view name) const;

  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;

  // Pointer events of this frame, oldest first, and the last known pointer position.
  const std::vector<PointerEvent>& pointerEvents() const { return framePointer_; }
  Vector2 pointerPosition() const { return pointerPosition_; }
  // An interface element that handled a pointer event marks it, so gameplay ignores it.
  void MarkPointerUsed() { pointerUsed_ = true; }
  bool pointerUsed() const { return pointerUsed_; }

  // The mouse, apart from the pointer: its buttons (with the same down/held/up edges as the
  // virtual buttons), where it is (screen pixels, also while no button is held), the wheel's
  // turn since the last frame (positive away from the user) and the text typed since the last
  // frame (UTF-8), for text fields of development panels.
  bool GetMouseButton(MouseButton button) const;
  bool GetMouseButtonDown(MouseButton button) const;
  bool GetMouseButtonUp(MouseButton button) const;
  Vector2 mousePosition() const { return mousePosition_; }
  float mouseWheel() const { return frameWheel_; }
  const std::string& typedText() const { return frameText_; }

  // Feeding, from devices and scripts.
  void SetButton(std::string_view name, bool held);
  void SetAxis(std::string_view name, float value);
  void SetKey(KeyCode key, bool held);
  void PushPointer(const PointerEvent& event);
  void SetMouseButton(MouseButton button, bool held);
  void SetMousePosition(Vector2 position);
  void AddMouseWheel(float turn);
  void AddTypedText(std::string_view utf8);
  void Clear();

  // The kind of device of the player's last press: Touch until a key or a controller is used; a
  // pointer press sets it back to Touch. The devices (and a script's keys and taps) set it.
  InputDevice lastDevice() const { return lastDevice_; }
  void SetLastDevice(InputDevice device) { lastDevice_ = device; }
  // What the player calls the control bound to a virtual button or axis on a kind of device
  // ("Space" for Jump on the keyboard, "A" on a controller, "← →" for Horizontal): set by the
  // device layer from its bindings, empty when nothing of that kind is bound. Clear keeps them.
  void SetControlName(InputDevice device, std::string_view control, std::string name);
  std::string ControlName(InputDevice device, std::string_view control) const;

 private:
  struct Edge {
    bool held = false;       // as fed
    bool pressed = false;    // went down since the last frame
    bool released = false;   // went up since the last frame
    bool frameHeld = false;  // as published for this frame
    bool frameDown = false;
    bool frameUp = false;
  };
  static void Feed(Edge& e, bool held);
  static void Publish(Edge& e);

  std::map<std::string, Edge, std::less<>> buttons_;
  std::map<std::string, float, std::less<>> axes_;
  std::map<KeyCode, Edge> keys_;
  std::map<MouseButton, Edge> mouseButtons_;
  Vector2 mousePosition_{0.0f};
  float pendingWheel_ = 0.0f;
  float frameWheel_ = 0.0f;
  std::string pendingText_;
  std::string frameText_;
  std::vector<PointerEvent> pendingPointer_;
  std::vector<PointerEvent> framePointer_;
  Vector2 pointerPosition_{0.0f};
  bool pointerUsed_ = false;
  InputDevice lastDevice_ = InputDevice::Touch;
  std::map<std::pair<InputDevice, std::string>, std::string, std::less<>> controlNames_;
};

// Static facade over the current engine's input.
class Input {
 public:
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  static float GetAxis(std::string_view name);
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetMouseButton(MouseButton button);
  static bool GetMouseButtonDown(MouseButton button);
  static bool GetMouseButtonUp(MouseButton button);
  static Vector2 mousePosition();
  // The current engine's lastDevice() and ControlName().
  static InputDevice lastDevice();
  static std::string ControlName(InputDevice device, std::string_view control);
  static InputState& state();
};

}  // namespace zg::engine

// On-screen controls for touch play: a joystick and buttons that feed the virtual input layer,
// so gameplay reads them exactly as it reads the keyboard or a controller.
//
// OnScreenJoystick: press inside it and drag; the knob follows the finger up to movementRange
// canvas units from the centre. The stick's value is the offset / movementRange (a vector of
// length at most 1, y up); inside deadZone (a fraction of the range) it reads 0, and beyond it
// the length is rescaled so it still runs 0..1. The value feeds the axes horizontalAxis and
// verticalAxis of the input layer (on every change) and is read by name with
// OnScreenJoystick::Read("Movement"). Letting go returns the knob to the centre and the value
// to 0. One finger steers it at a time; others pressing it are ignored until that one lifts.
//
// OnScreenButton: the virtual button `button` ("Jump", "Bark", "Dig", "Sniff", "Action") is
// held while at least one finger holds the widget, wherever the finger moves, and let go when
// the last one lifts. Disabling either control lets go of what it holds.
//
// Timing: pointer events are handled right after the frame's input is published, so a button
// pressed in frame N reads GetButtonDown in frame N + 1; the joystick's axes change at once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/reflect.h"
#include "platform/interface/event_system.h"
#include "platform/interface/rect_transform.h"
#include "platform/interface/ui_widgets.h"

namespace zg::engine {

class OnScreenJoystick final : public Selectable, public IDragHandler {
 public:
  Ref<RectTransform> knob;                    // moves with the finger; at rest where it started
  float movementRange = 60.0f;                // canvas units from the centre to full deflection
  float deadZone = 0.1f;                      // fraction of the range that reads as 0
  std::string stickName = "Movement";         // the name Read() finds it by
  std::string horizontalAxis = "Horizontal";  // fed with value().x; empty: not fed
  std::string verticalAxis = "Vertical";      // fed with value().y; empty: not fed

  // The current deflection, each component in -1..1, y up.
  Vector2 value() const { return value_; }
  bool held() const { return pointer_ >= 0; }

  // The value of the active joystick of that name; zero when there is none.
  static Vector2 Read(std::string_view stickName);
  static OnScreenJoystick* Find(std::string_view stickName);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  bool UsesDragThreshold() const override { return false; }

  template <class F>
  static void Reflect(F& f) {
    Selectable::Reflect(f);
    f.Field("knob", &OnScreenJoystick::knob);
    f.Field("movementRange", &OnScreenJoystick::movementRange);
    f.Field("deadZone", &OnScreenJoystick::deadZone);
    f.Field("stickName", &OnScreenJoystick::stickName);
    f.Field("horizontalAxis", &OnScreenJoystick::horizontalAxis);
    f.Field("verticalAxis", &OnScreenJoystick::verticalAxis);
  }

 private:
  void Steer(Vector2 screen);
  void Release();
  void Feed(Vector2 v);

  int pointer_ = -1;  // the finger steering, -1 none
  Vector2 value_{0.0f};
  Vector2 knobRest_{0.0f};
  bool knobRestKnown_ = false;
};

class OnScreenButton final : public Selectable {
 public:
  std::string button = "Jump";  // the virtual button held while the widget is held

  bool held() const { return isPressed(); }

  void Awake() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

  template <class F>
  static void Reflect(F& f) {
    Selectable::Reflect(f);
    f.Field("button", &OnScreenButton::button);
  }

 private:
  bool fed_ = false;  // what was last fed to the input layer
};

}  // namespace zg::engine

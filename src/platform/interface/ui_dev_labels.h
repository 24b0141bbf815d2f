// Small labels for development screens and tests: they write what they are told, or what the
// input layer reads, into the Text on their own object.
//
// ValueLabel: the operations ShowNumber, ShowBool and ShowText (callable from scene listeners,
// so a slider's onValueChanged can name ShowNumber) write `format` with "{}" replaced by the
// value ("Volume: {}"; booleans as onText / offText). Numbers are written with `decimals`
// decimals.
//
// InputStateLabel: every frame, a line with each axis of `axes` and its value, a line with the
// on-screen stick `stick` (when named), and a line with each button of `buttons` and "down",
// "held", "up" or "-" for this frame.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace zg::engine {

class Text;

class ValueLabel final : public Component {
 public:
  std::string format = "{}";  // "{}" takes the value
  int decimals = 0;           // for numbers
  std::string onText = "on";
  std::string offText = "off";

  bool IsBehaviour() const override { return false; }
  void ShowNumber(float value);
  void ShowBool(bool value);
  void ShowText(const std::string& value);

  template <class F>
  static void Reflect(F& f) {
    f.Field("format", &ValueLabel::format);
    f.Field("decimals", &ValueLabel::decimals);
    f.Field("onText", &ValueLabel::onText);
    f.Field("offText", &ValueLabel::offText);
    f.Method("ShowNumber", &ValueLabel::ShowNumber);
    f.Method("ShowBool", &ValueLabel::ShowBool);
    f.Method("ShowText", &ValueLabel::ShowText);
  }

 private:
  void Write(const std::string& value);
};

class InputStateLabel final : public Component {
 public:
  std::vector<std::string> axes{"Horizontal", "Vertical"};
  std::string stick = "Movement";  // an on-screen joystick's name; empty: not shown
  std::vector<std::string> buttons{"Jump", "Bark", "Dig", "Sniff"};

  void Update() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("axes", &InputStateLabel::axes);
    f.Field("stick", &InputStateLabel::stick);
    f.Field("buttons", &InputStateLabel::buttons);
  }
};

}  // namespace zg::engine

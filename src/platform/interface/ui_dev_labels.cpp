/*
 * Formats values into strings and stores them in the Text on the same object, doing nothing when
 * there is none. ValueLabel writes only when a Show method is called; InputStateLabel rebuilds its
 * string on each Update.
 */
#include "platform/interface/ui_dev_labels.h"

#include <fmt/format.h>

#include "platform/core/component_registry.h"
#include "platform/core/input.h"
#include "platform/interface/on_screen_controls.h"
#include "platform/interface/ui_graphics.h"

namespace zg::engine {

void ValueLabel::ShowNumber(float value) {
  // Decimals are held to 0..6; with 2, 3.14159 becomes "3.14".
  Write(fmt::format("{:.{}f}", value, decimals < 0 ? 0 : (decimals > 6 ? 6 : decimals)));
}

void ValueLabel::ShowBool(bool value) {
  Write(value ? onText : offText);
}

void ValueLabel::ShowText(const std::string& value) {
  Write(value);
}

void ValueLabel::Write(const std::string& value) {
  Text* text = GetComponent<Text>();
  if (text == nullptr) return;
  std::string out = format;
  // A plain search, so only the first "{}" is replaced and other braces are harmless. Without one
  // the value goes at the end: "Volume: " and "5" give "Volume: 5".
  const auto at = out.find("{}");
  if (at == std::string::npos) {
    out += value;
  } else {
    out.replace(at, 2, value);
  }
  text->text = std::move(out);
}

void InputStateLabel::Update() {
  Text* text = GetComponent<Text>();
  if (text == nullptr) return;
  std::string out;
  for (const std::string& axis : axes) {
    out += fmt::format("{} {:+.2f}   ", axis, Input::GetAxis(axis));
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  if (!stick.empty()) {
    const Vector2 v = OnScreenJoystick::Read(stick);
    out += fmt::format("\n{} ({:+.2f}, {:+.2f})", stick, v.x, v.y);
  }
  out += "\n";
  for (const std::string& button : buttons) {
    // Tested in order, so a press or release this frame takes precedence over "held".
    const char* state = Input::GetButtonDown(button) ? "down"
                        : Input::GetButtonUp(button) ? "up"
                        : Input::GetButton(button)   ? "held"
                                                     : "-";
    out += fmt::format("{} {}   ", button, state);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  text->text = std::move(out);
}

ZG_REGISTER_COMPONENT(ValueLabel);
ZG_REGISTER_COMPONENT(InputStateLabel);

}  // namespace zg::engine

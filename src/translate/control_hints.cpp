#include "translate/control_hints.h"

#include "platform/base/culture.h"
#include "translate/locale_text.h"

namespace zg::_10_Modules::Translate {

std::string ControlLabel(engine::InputDevice device, std::string_view control, bool upper) {
  std::string name = engine::Input::ControlName(device, control);
  if (name.empty()) return name;
  return LocaleText::get("key" + name, name, upper);
}

std::string HintText(const ControlHint& hint, engine::InputDevice device, bool upper) {
  if (device != engine::InputDevice::Touch) {
    const std::string label = ControlLabel(device, hint.control, upper);
    if (!label.empty()) {
      return engine::Culture::Format(LocaleText::get(hint.keysKey, hint.keysDefault, upper),
                                     {label});
    }
  }
  return LocaleText::get(hint.touchKey, hint.touchDefault, upper);
}

}  // namespace zg::_10_Modules::Translate

// Hints that name a control. A hint has a text for the screen's controls ("Touch the jump
// button") and one for keys and controllers with the control's name in it ("Press {0} to jump").
// The kind of device the player used last picks the text: a touch player, or a device with
// nothing bound to the control, gets the screen's text.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/input.h"

namespace zg::_10_Modules::Translate {

struct ControlHint {
  std::string touchKey;  // table key and default of the screen's text
  std::string touchDefault;
  std::string keysKey;  // table key and default of the keys' text, with {0} for the name
  std::string keysDefault;
  std::string control;  // the virtual button or axis the hint is about ("Jump")
};

// The hint's text for `device`, looked up in the current language (upper-cased when `upper`).
// Needs a current engine (the control names live in its input) unless device is Touch.
std::string HintText(const ControlHint& hint, engine::InputDevice device, bool upper);

// The name of a control on a device as the player reads it: the input layer's name, translated
// where the table has "key" + name ("keySpace": "Espacio"). Empty when nothing is bound.
std::string ControlLabel(engine::InputDevice device, std::string_view control, bool upper);

}  // namespace zg::_10_Modules::Translate

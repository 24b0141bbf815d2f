/*
 * Turns SDL events into the virtual buttons, axes, keys and pointers of InputState. Poll drains
 * the event queue into Devices::Handle, which translates SDL codes and hands keys and controller
 * changes to BindingMapper, while mouse, touch and text go straight to InputState. The mapper
 * first records what is physically held, then recomputes the affected controls from that record
 * and passes on the ones that changed. LoadBindings reads binding tables from a JSON file or falls
 * back as a whole to DefaultBindings, and PublishControlNames derives the names shown to the
 * player from such tables.
 */
#include "platform/input/desktop_input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/base/application.h"
#include "platform/base/files.h"
#include "platform/base/json_read.h"
#include "platform/base/log.h"
#include "platform/core/assets.h"
#include "platform/input/detail/page.h"
#include "platform/input/input_script.h"
#include "platform/rendering/display.h"
#include "platform/services/ad_service.h"

namespace zg::engine {

// ---------------------------------------------------------------------------------------------
// The built-in bindings. assets/input/bindings.json holds the same table; a test keeps the two
// alike.

InputBindings DefaultBindings() {
  using K = KeyCode;
  using P = PadButton;
  InputBindings b;
  // Order matters in these lists: where a control has several bindings, PublishControlNames shows
  // the first.
  b.keyButtons = {
      {K::Space, "Jump"}, {K::J, "Bark"},        {K::K, "Dig"},
      {K::L, "Sniff"},    {K::Return, "Action"}, {K::Backspace, "Cancel"},
  };
  b.keyAxes = {
      {K::LeftArrow, "Horizontal", -1.0f}, {K::A, "Horizontal", -1.0f},
      {K::RightArrow, "Horizontal", 1.0f}, {K::D, "Horizontal", 1.0f},
      {K::DownArrow, "Vertical", -1.0f},   {K::S, "Vertical", -1.0f},
      {K::UpArrow, "Vertical", 1.0f},      {K::W, "Vertical", 1.0f},
  };
  // One pad button may drive several virtual buttons. B feeds both "Dig" and "Cancel", and
  // PadButtonChanged refreshes the two of them on each press.
  b.padButtons = {
      {P::A, "Jump"},  {P::X, "Bark"},       {P::B, "Dig"},
      {P::Y, "Sniff"}, {P::Start, "Action"}, {P::B, "Cancel"},
  };
  b.padKeys = {
      {P::Back, K::Escape},
  };
  // LeftY is inverted because SDL reports a stick pushed down as positive, while a positive
  // "Vertical" here goes with the up arrow and D-pad up.
  b.stickAxes = {
      {PadStick::LeftX, "Horizontal", false},
      {PadStick::LeftY, "Vertical", true},
  };
  b.padAxes = {
      {P::DPadLeft, "Horizontal", -1.0f},
      {P::DPadRight, "Horizontal", 1.0f},
      {P::DPadDown, "Vertical", -1.0f},
      {P::DPadUp, "Vertical", 1.0f},
  };
  b.deadZone = 0.25f;
  return b;
}

// ---------------------------------------------------------------------------------------------
// Names

namespace {

struct PadName {
  PadButton button;
  std::string_view name;
};
constexpr std::array kPadNames{
    PadName{PadButton::A, "A"},
    PadName{PadButton::B, "B"},
    PadName{PadButton::X, "X"},
    PadName{PadButton::Y, "Y"},
    PadName{PadButton::Back, "Back"},
    PadName{PadButton::Start, "Start"},
    PadName{PadButton::Guide, "Guide"},
    PadName{PadButton::LeftShoulder, "LeftShoulder"},
    PadName{PadButton::RightShoulder, "RightShoulder"},
    PadName{PadButton::LeftStick, "LeftStick"},
    PadName{PadButton::RightStick, "RightStick"},
    PadName{PadButton::DPadUp, "DPadUp"},
    PadName{PadButton::DPadDown, "DPadDown"},
    PadName{PadButton::DPadLeft, "DPadLeft"},
    PadName{PadButton::DPadRight, "DPadRight"},
};

struct StickName {
  PadStick stick;
  std::string_view name;
};
constexpr std::array kStickNames{
    StickName{PadStick::LeftX, "LeftX"},
    StickName{PadStick::LeftY, "LeftY"},
    StickName{PadStick::RightX, "RightX"},
    StickName{PadStick::RightY, "RightY"},
};

}  // namespace

// Matches the exact spelling, including case, and gives nullopt for an unknown name, which the
// bindings parser turns into an error.
std::optional<PadButton> PadButtonFromName(std::string_view name) {
  for (const auto& p : kPadNames) {
    if (p.name == name) return p.button;
  }
  return std::nullopt;
}

std::optional<PadStick> PadStickFromName(std::string_view name) {
  for (const auto& s : kStickNames) {
    if (s.name == name) return s.stick;
  }
  return std::nullopt;
}

std::string KeyDisplayName(KeyCode key) {
  switch (key) {
    case KeyCode::Escape:
      return "Esc";
    case KeyCode::Return:
      return "Enter";
    case KeyCode::LeftArrow:
      return "\u2190";
    case KeyCode::RightArrow:
      return "\u2192";
    case KeyCode::UpArrow:
      return "\u2191";
    case KeyCode::DownArrow:
      return "\u2193";
    default:
      return std::string(KeyCodeName(key));
  }
}

// Shows the short labels players know, with arrows for the D-pad. The rest fall back to the
// spelling used in the bindings file, and a value missing from kPadNames shows as "?".
std::string PadButtonDisplayName(PadButton button) {
  switch (button) {
    case PadButton::LeftShoulder:
      return "LB";
    case PadButton::RightShoulder:
      return "RB";
    case PadButton::LeftStick:
      return "L3";
    case PadButton::RightStick:
      return "R3";
    case PadButton::DPadUp:
      return "\u2191";
    case PadButton::DPadDown:
      return "\u2193";
    case PadButton::DPadLeft:
      return "\u2190";
    case PadButton::DPadRight:
      return "\u2192";
    default:
      for (const auto& p : kPadNames) {
        if (p.button == button) return std::string(p.name);
      }
      return "?";
  }
}

// Builds one name per control and device, then hands them all to the input state. Buttons go into
// the maps before axes, so if a button and an axis share a name, the button's text stays.
void PublishControlNames(const InputBindings& bindings, InputState& input) {
  // Buttons: the first binding of each kind wins.
  std::map<std::string, std::string> keyboard;
  std::map<std::string, std::string> controller;
  for (const auto& k : bindings.keyButtons) keyboard.try_emplace(k.button, KeyDisplayName(k.key));
  for (const auto& p : bindings.padButtons) {
    controller.try_emplace(p.button, PadButtonDisplayName(p.pad));
  }
  // Axes: the first negative and the first positive control, "negative positive".
  auto axisName = [](std::map<std::string, std::pair<std::string, std::string>>& ends,
                     const std::string& axis, float value, const std::string& name) {
    auto& [negative, positive] = ends[axis];
    // An end that already has a name is kept. With the default bindings the left arrow comes
    // before A, so the negative end of "Horizontal" shows the arrow and A is passed over.
    std::string& end = value < 0.0f ? negative : positive;
    if (end.empty()) end = name;
  };
  std::map<std::string, std::pair<std::string, std::string>> keyAxes;
  std::map<std::string, std::pair<std::string, std::string>> padAxes;
  for (const auto& k : bindings.keyAxes) axisName(keyAxes, k.axis, k.value, KeyDisplayName(k.key));
  for (const auto& p : bindings.padAxes) {
    axisName(padAxes, p.axis, p.value, PadButtonDisplayName(p.pad));
  }
  for (const auto& [axis, ends] : keyAxes) {
    // The space goes in only when both ends are bound; an axis with a single end shows that
    // control alone.
    keyboard.try_emplace(axis, ends.first.empty() || ends.second.empty()
                                   ? ends.first + ends.second
                                   : ends.first + " " + ends.second);
  }
  for (const auto& [axis, ends] : padAxes) {
    controller.try_emplace(axis, ends.first.empty() || ends.second.empty()
                                     ? ends.first + ends.second
                                     : ends.first + " " + ends.second);
  }
  // Sticks come after the D-pad axes, and try_emplace does not replace an entry, so "L stick" or
  // "R stick" shows just for axes that have no pad button bound.
  for (const auto& s : bindings.stickAxes) {
    const bool left = s.stick == PadStick::LeftX || s.stick == PadStick::LeftY;
    controller.try_emplace(s.axis, left ? "L stick" : "R stick");
  }
  for (const auto& [control, name] : keyboard) {
    input.SetControlName(InputDevice::Keyboard, control, name);
  }
  for (const auto& [control, name] : controller) {
    input.SetControlName(InputDevice::Controller, control, name);
  }
}

// ---------------------------------------------------------------------------------------------
// The bindings file

namespace {

using Json = nlohmann::ordered_json;

// Thrown inside the parser only; ParseBindings turns it into its error text.
struct BindingError {
  std::string text;
};

// Returns a reference into parent, so the document must outlive the result. The callers have
// already made sure that parent is an object.
const Json& Member(const Json& parent, std::string_view key, const std::string& where) {
  const auto it = parent.find(key);
  if (it == parent.end()) throw BindingError{where + ": missing \"" + std::string(key) + "\""};
  if (!it->is_object()) {
    throw BindingError{where + "." + std::string(key) + ": must be an object"};
  }
  return *it;
}

// Makes a misspelt field an error that names it, where it would otherwise be ignored and leave a
// control silently unbound.
void OnlyKeys(const Json& object, std::initializer_list<std::string_view> allowed,
              const std::string& where) {
  for (const auto& [key, value] : object.items()) {
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
      throw BindingError{fmt::format("{}: unknown field \"{}\"", where, key)};
    }
  }
}

// A single name still has to be written as a list. An empty list is accepted and adds no binding.
std::vector<std::string> Names(const Json& value, const std::string& where) {
  if (!value.is_array()) throw BindingError{where + ": must be a list of names"};
  std::vector<std::string> out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_string()) {
      throw BindingError{where + "[" + std::to_string(i) + "]: must be a name"};
    }
    out.push_back(value[i].get<std::string>());
  }
  return out;
}

KeyCode Key(const std::string& name, const std::string& where) {
  const auto key = KeyCodeFromName(name);
  if (!key) throw BindingError{where + ": unknown key '" + name + "'"};
  return *key;
}

PadButton Pad(const std::string& name, const std::string& where) {
  const auto pad = PadButtonFromName(name);
  if (!pad) throw BindingError{where + ": unknown controller button '" + name + "'"};
  return *pad;
}

void CheckName(const std::string& name, const std::string& where) {
  if (name.empty()) throw BindingError{where + ": a button or axis name is empty"};
}

// Reads the whole table or throws at the first problem, so a half-filled result never gets out.
// Both devices need "buttons" and "axes", even if these are empty; "keys" and "deadZone" may be
// left out. Json is an ordered type, so bindings are added in the order of the file, which decides
// the names PublishControlNames picks.
InputBindings ParseDocument(const Json& doc) {
  if (!doc.is_object()) throw BindingError{"the document must be an object"};
  OnlyKeys(doc, {"keyboard", "controller"}, "bindings");
  InputBindings b;

  const Json& keyboard = Member(doc, "keyboard", "bindings");
  OnlyKeys(keyboard, {"buttons", "axes"}, "keyboard");
  for (const auto& [button, keys] : Member(keyboard, "buttons", "keyboard").items()) {
    const std::string where = "keyboard.buttons." + button;
    CheckName(button, where);
    for (const auto& key : Names(keys, where)) b.keyButtons.push_back({Key(key, where), button});
  }
  for (const auto& [axis, entry] : Member(keyboard, "axes", "keyboard").items()) {
    const std::string where = "keyboard.axes." + axis;
    CheckName(axis, where);
    if (!entry.is_object()) throw BindingError{where + ": must be an object"};
    OnlyKeys(entry, {"negative", "positive"}, where);
    for (const auto& [side, value] : std::initializer_list<std::pair<const char*, float>>{
             {"negative", -1.0f}, {"positive", 1.0f}}) {
      // Either end may be missing, which gives an axis that moves one way on this device.
      if (!entry.contains(side)) continue;
      const std::string at = where + "." + side;
      for (const auto& key : Names(entry.at(side), at)) {
        b.keyAxes.push_back({Key(key, at), axis, value});
      }
    }
  }

  const Json& controller = Member(doc, "controller", "bindings");
  OnlyKeys(controller, {"buttons", "keys", "axes", "deadZone"}, "controller");
  for (const auto& [button, pads] : Member(controller, "buttons", "controller").items()) {
    const std::string where = "controller.buttons." + button;
    CheckName(button, where);
    for (const auto& pad : Names(pads, where)) b.padButtons.push_back({Pad(pad, where), button});
  }
  if (controller.contains("keys")) {
    for (const auto& [key, pads] : Member(controller, "keys", "controller").items()) {
      const std::string where = "controller.keys." + key;
      // The direction is reversed here: the entry's name is the key to imitate, and its list holds
      // the pad buttons that press it. That name goes through Key, which rejects an unknown or
      // empty one, so CheckName is not needed.
      const KeyCode code = Key(key, where);
      for (const auto& pad : Names(pads, where)) b.padKeys.push_back({Pad(pad, where), code});
    }
  }
  for (const auto& [axis, entry] : Member(controller, "axes", "controller").items()) {
    const std::string where = "controller.axes." + axis;
    CheckName(axis, where);
    if (!entry.is_object()) throw BindingError{where + ": must be an object"};
    OnlyKeys(entry, {"stick", "invert", "negative", "positive"}, where);
    // A stick and button ends may stand together on one axis; RefreshAxis decides between them. An
    // entry with none of them passes and binds nothing.
    if (entry.contains("stick")) {
      const Json& stick = entry.at("stick");
      const auto parsed =
          stick.is_string() ? PadStickFromName(stick.get<std::string>()) : std::nullopt;
      if (!parsed) {
        throw BindingError{where + ".stick: must be one of LeftX, LeftY, RightX, RightY"};
      }
      bool invert = false;
      if (entry.contains("invert")) {
        if (!entry.at("invert").is_boolean()) {
          throw BindingError{where + ".invert: must be true or false"};
        }
        invert = entry.at("invert").get<bool>();
      }
      b.stickAxes.push_back({*parsed, axis, invert});
    } else if (entry.contains("invert")) {
      // Only the stick reading is turned round by "invert". Button ends carry their own sign, so
      // the field is refused where it would have no effect.
      throw BindingError{where + ".invert: only goes with a stick"};
    }
    for (const auto& [side, value] : std::initializer_list<std::pair<const char*, float>>{
             {"negative", -1.0f}, {"positive", 1.0f}}) {
      if (!entry.contains(side)) continue;
      const std::string at = where + "." + side;
      for (const auto& pad : Names(entry.at(side), at)) {
        b.padAxes.push_back({Pad(pad, at), axis, value});
      }
    }
  }
  if (controller.contains("deadZone")) {
    const Json& dz = controller.at("deadZone");
    // The type test comes first because get would throw on a value that is not a number. 1 is
    // refused because RefreshAxis divides by 1 minus the dead zone.
    if (!dz.is_number() || dz.get<double>() < 0.0 || dz.get<double>() >= 1.0) {
      throw BindingError{"controller.deadZone: must be a number from 0 up to (not including) 1"};
    }
    b.deadZone = dz.get<float>();
  }
  return b;
}

}  // namespace

// Turns the parser's exceptions into a text for the caller, so a bad file does not throw out of
// here. The error is written on failure and left untouched on success.
std::optional<InputBindings> ParseBindings(std::string_view jsonText, std::string& error) {
  JsonParseFailure failure;
  const std::optional<Json> doc = ParseJson(jsonText, &failure);
  if (!doc) {
    error = "not valid JSON: " + failure.what;
    return std::nullopt;
  }
  try {
    return ParseDocument(*doc);
  } catch (const BindingError& e) {
    error = e.text;
    return std::nullopt;
  } catch (const nlohmann::json::exception& e) {  // a value of a kind the checks above missed
    error = e.what();
    return std::nullopt;
  }
}

std::filesystem::path DefaultBindingsFile() {
  return Assets::Root() / "input" / "bindings.json";
}

// One mistake in the file discards all of it. The built-in table then replaces it whole, so the
// player does not end up with a mix of the two.
InputBindings LoadBindings(const std::filesystem::path& file) {
  const auto text = ReadFileText(file, kMaxContentFileBytes);
  if (!text) {
    Log::Warningf("Input bindings '{}' not found; using the built-in bindings", file.string());
    return DefaultBindings();
  }
  std::string error;
  auto bindings = ParseBindings(*text, error);
  if (!bindings) {
    Log::Warningf("Input bindings '{}': {}; using the built-in bindings", file.string(), error);
    return DefaultBindings();
  }
  return *bindings;
}

// ---------------------------------------------------------------------------------------------
// Mapping device state to virtual input

void BindingMapper::KeyChanged(InputState& input, KeyCode key, bool held) {
  // The held set has to change before the refresh calls, since they recompute from it. A release
  // does not touch the last device: letting go of a key after picking up the controller must not
  // switch the prompts back.
  if (held) {
    input.SetLastDevice(InputDevice::Keyboard);
    keysHeld_.insert(key);
  } else {
    keysHeld_.erase(key);
  }
  RefreshKey(input, key);
  // The refreshes work by name, so a key bound to several buttons or axes updates each of them,
  // and a second refresh of the same name sends nothing new.
  for (const auto& k : bindings_.keyButtons) {
    if (k.key == key) RefreshButton(input, k.button);
  }
  for (const auto& k : bindings_.keyAxes) {
    if (k.key == key) RefreshAxis(input, k.axis);
  }
}

// The phone's back button has to act as Escape without counting as keyboard use. KeyChanged marks
// the keyboard as last device on a press, so the earlier value is put back afterwards.
void BindingMapper::BackButtonChanged(InputState& input, bool held) {
  const InputDevice before = input.lastDevice();
  KeyChanged(input, KeyCode::Escape, held);
  input.SetLastDevice(before);
}

// Held buttons are kept per pad, so two controllers holding the same button do not release each
// other's press.
void BindingMapper::PadButtonChanged(InputState& input, int pad, PadButton button, bool held) {
  if (held) {
    input.SetLastDevice(InputDevice::Controller);
    padsHeld_[pad].insert(button);
  } else {
    padsHeld_[pad].erase(button);
  }
  for (const auto& p : bindings_.padButtons) {
    if (p.pad == button) RefreshButton(input, p.button);
  }
  for (const auto& p : bindings_.padKeys) {
    if (p.pad == button) RefreshKey(input, p.key);
  }
  for (const auto& p : bindings_.padAxes) {
    if (p.pad == button) RefreshAxis(input, p.axis);
  }
}

void BindingMapper::PadStickMoved(InputState& input, int pad, PadStick stick, float value) {
  // Judged on the raw value, so the drift of a resting stick inside the dead zone does not make
  // the controller the last device. The value is stored either way, because a stick coming back to
  // rest must bring its axis to 0.
  if (std::abs(value) > bindings_.deadZone) input.SetLastDevice(InputDevice::Controller);
  sticks_[pad][stick] = std::clamp(value, -1.0f, 1.0f);
  for (const auto& s : bindings_.stickAxes) {
    if (s.stick == stick) RefreshAxis(input, s.axis);
  }
}

// Forgets the pad first, then refreshes all that controller bindings can reach, so nothing it was
// holding stays pressed. A button that is also held on the keyboard or on another pad remains
// down, since the refresh still finds it there.
void BindingMapper::PadRemoved(InputState& input, int pad) {
  padsHeld_.erase(pad);
  sticks_.erase(pad);
  for (const auto& p : bindings_.padButtons) RefreshButton(input, p.button);
  for (const auto& p : bindings_.padKeys) RefreshKey(input, p.key);
  for (const auto& p : bindings_.padAxes) RefreshAxis(input, p.axis);
  for (const auto& s : bindings_.stickAxes) RefreshAxis(input, s.axis);
}

void BindingMapper::ReleaseAll(InputState& input) {
  // The old set is kept aside because RefreshKey must run for keys that were down but appear in no
  // binding. Clearing all three records before the first refresh matters too: a pad button still
  // on record would keep its key or button held.
  const std::set<KeyCode> keys = std::exchange(keysHeld_, {});
  padsHeld_.clear();
  sticks_.clear();
  for (KeyCode key : keys) RefreshKey(input, key);
  for (const auto& k : bindings_.keyButtons) RefreshButton(input, k.button);
  for (const auto& p : bindings_.padButtons) RefreshButton(input, p.button);
  for (const auto& p : bindings_.padKeys) RefreshKey(input, p.key);
  for (const auto& k : bindings_.keyAxes) RefreshAxis(input, k.axis);
  for (const auto& p : bindings_.padAxes) RefreshAxis(input, p.axis);
  for (const auto& s : bindings_.stickAxes) RefreshAxis(input, s.axis);
}

// A virtual button is down while at least one control bound to it is down, on any device. With
// Space and pad A both holding "Jump", letting go of Space changes nothing and sends nothing;
// letting go of A as well sends the release.
void BindingMapper::RefreshButton(InputState& input, const std::string& button) {
  bool held = false;
  for (const auto& k : bindings_.keyButtons) {
    held = held || (k.button == button && keysHeld_.count(k.key) != 0);
  }
  for (const auto& p : bindings_.padButtons) {
    if (p.button != button) continue;
    for (const auto& [pad, buttons] : padsHeld_) held = held || buttons.count(p.pad) != 0;
  }
  // Remembers what was last sent for this button, starting from released, so SetButton is called
  // on real changes alone. Without it a second key for the same button would count as a new press.
  bool& fed = buttonsFed_.try_emplace(button, false).first->second;
  if (fed != held) {
    fed = held;
    input.SetButton(button, held);
  }
}

// Works like RefreshButton, for keys that pad buttons imitate: Escape stays down while either the
// key or a bound pad button is held.
void BindingMapper::RefreshKey(InputState& input, KeyCode key) {
  bool held = keysHeld_.count(key) != 0;
  for (const auto& p : bindings_.padKeys) {
    if (p.key != key) continue;
    for (const auto& [pad, buttons] : padsHeld_) held = held || buttons.count(p.pad) != 0;
  }
  bool& fed = keysFed_[key];
  if (fed != held) {
    fed = held;
    input.SetKey(key, held);
  }
}

// Adds up the held keys and the held pad buttons separately, takes the strongest stick, and then
// picks one source. They are not summed together, so a stick cannot weaken a held key.
void BindingMapper::RefreshAxis(InputState& input, const std::string& axis) {
  float keyboard = 0.0f;
  for (const auto& k : bindings_.keyAxes) {
    if (k.axis == axis && keysHeld_.count(k.key) != 0) keyboard += k.value;
  }
  float dpad = 0.0f;
  for (const auto& p : bindings_.padAxes) {
    if (p.axis != axis) continue;
    for (const auto& [pad, buttons] : padsHeld_) {
      if (buttons.count(p.pad) != 0) dpad += p.value;
    }
  }
  float stick = 0.0f;
  for (const auto& s : bindings_.stickAxes) {
    if (s.axis != axis) continue;
    for (const auto& [pad, values] : sticks_) {
      const auto it = values.find(s.stick);
      if (it == values.end()) continue;
      const float magnitude = std::abs(it->second);
      // Readings up to and including the dead zone count as rest. With a dead zone of 0.25, a
      // reading of 0.625 becomes (0.625 - 0.25) / 0.75 = 0.5, and copysign restores its direction.
      if (magnitude <= bindings_.deadZone) continue;
      // Rescaled so the stick reads from 0 at the edge of the dead zone to 1 at full tilt.
      float v =
          std::copysign((magnitude - bindings_.deadZone) / (1.0f - bindings_.deadZone), it->second);
      if (s.invert) v = -v;
      // Among several sticks or pads, the one tilted furthest wins; on a tie the first found is
      // kept.
      if (std::abs(v) > std::abs(stick)) stick = v;
    }
  }
  // Keys come before pad buttons, and those before sticks. Opposite keys cancel to 0, which lets
  // the next source through. The left arrow and A together add up to -2, and the clamp brings that
  // to -1.
  float value = keyboard != 0.0f ? keyboard : (dpad != 0.0f ? dpad : stick);
  value = std::clamp(value, -1.0f, 1.0f);
  float& fed = axesFed_.try_emplace(axis, 0.0f).first->second;
  if (fed != value) {
    fed = value;
    input.SetAxis(axis, value);
  }
}

// ---------------------------------------------------------------------------------------------
// SDL devices

namespace {

struct ScancodeKey {
  SDL_Scancode scancode;
  KeyCode key;
};

// Physical key positions, so the letter bindings sit in the same place on every layout. The
// phone's back button arrives as AC_BACK and reads as Escape.
constexpr std::array kScancodes{
    ScancodeKey{SDL_SCANCODE_ESCAPE, KeyCode::Escape},
    ScancodeKey{SDL_SCANCODE_AC_BACK, KeyCode::Escape},
    ScancodeKey{SDL_SCANCODE_SPACE, KeyCode::Space},
    ScancodeKey{SDL_SCANCODE_RETURN, KeyCode::Return},
    ScancodeKey{SDL_SCANCODE_KP_ENTER, KeyCode::Return},
    ScancodeKey{SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
    ScancodeKey{SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
    ScancodeKey{SDL_SCANCODE_UP, KeyCode::UpArrow},
    ScancodeKey{SDL_SCANCODE_DOWN, KeyCode::DownArrow},
    ScancodeKey{SDL_SCANCODE_A, KeyCode::A},
    ScancodeKey{SDL_SCANCODE_D, KeyCode::D},
    ScancodeKey{SDL_SCANCODE_W, KeyCode::W},
    ScancodeKey{SDL_SCANCODE_S, KeyCode::S},
    ScancodeKey{SDL_SCANCODE_J, KeyCode::J},
    ScancodeKey{SDL_SCANCODE_K, KeyCode::K},
    ScancodeKey{SDL_SCANCODE_L, KeyCode::L},
    ScancodeKey{SDL_SCANCODE_X, KeyCode::X},
    ScancodeKey{SDL_SCANCODE_Z, KeyCode::Z},
    ScancodeKey{SDL_SCANCODE_C, KeyCode::C},
    ScancodeKey{SDL_SCANCODE_F, KeyCode::F},
    ScancodeKey{SDL_SCANCODE_F11, KeyCode::F11},
    ScancodeKey{SDL_SCANCODE_TAB, KeyCode::Tab},
    ScancodeKey{SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
};

// Gives nullopt for keys outside the table, which Handle then drops, so a new key needs an entry
// there before a binding to it can work.
std::optional<KeyCode> KeyFromScancode(SDL_Scancode scancode) {
  for (const auto& s : kScancodes) {
    if (s.scancode == scancode) return s.key;
  }
  return std::nullopt;
}

std::optional<PadButton> PadFromSdl(Uint8 button) {
  switch (static_cast<SDL_GameControllerButton>(button)) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DPadRight;
    default:
      return std::nullopt;
  }
}

std::optional<PadStick> StickFromSdl(Uint8 axis) {
  switch (static_cast<SDL_GameControllerAxis>(axis)) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return PadStick::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return PadStick::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return PadStick::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return PadStick::RightY;
    default:
      return std::nullopt;  // triggers are not bound
  }
}

// Extra buttons, such as those on the side of a mouse, give nullopt; their events still update the
// pointer position.
std::optional<MouseButton> MouseButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    default:
      return std::nullopt;
  }
}

}  // namespace

// Holds the SDL side of the input: open controllers, finger numbers and the mouse drag state,
// along with the mapper they feed. Controllers are opened and closed as their events arrive, and
// those still open are closed in the destructor.
class DesktopInput::Devices {
 public:
  Devices(InputBindings bindings, Display* shownOn)
      : mapper(std::move(bindings)), display(shownOn) {
    // A failure here is only logged, so keyboard, mouse and touch go on working without
    // controllers.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
      controllersStarted = true;
    } else {
      Log::Warningf("Game controllers are not available: {}", SDL_GetError());
    }
    detail::ConnectPage();
  }
  ~Devices() {
    // Controllers are closed before their subsystem shuts down. SDL counts subsystem starts, so
    // the quit is made only if the start succeeded; otherwise it could take away a start made
    // elsewhere.
    for (auto& [id, controller] : controllers) SDL_GameControllerClose(controller);
    if (controllersStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  Vector2 MousePixels(int x, int y) const {
    const Vector2 window{static_cast<float>(x), static_cast<float>(y)};
    return display != nullptr ? display->WindowToPixels(window) : window;
  }
  // SDL gives finger positions as fractions of the window, unlike the mouse: x = 0.5 on a display
  // 1920 pixels wide becomes 960. With no display the fractions are passed on unscaled.
  Vector2 TouchPixels(float x, float y) const {
    if (display == nullptr) return {x, y};
    return {x * static_cast<float>(display->width()), y * static_cast<float>(display->height())};
  }
  // Gives a finger the same number from its first event until it lifts. With 1 and 3 in use, a new
  // finger gets 2. A motion or lift from a finger not seen before also gets a number, so the event
  // is not lost.
  int FingerPointer(SDL_FingerID finger) {
    auto it = fingers.find(finger);
    if (it != fingers.end()) return it->second;
    // Pointer 0 is the mouse; fingers take the lowest free number from 1.
    int id = 1;
    while (std::any_of(fingers.begin(), fingers.end(),
                       [&](const auto& f) { return f.second == id; })) {
      ++id;
    }
    fingers.emplace(finger, id);
    return id;
  }

  void Handle(InputState& input, const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        Application::Quit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          // Releases that happen while another window has the focus may not be reported here, so
          // everything the mapper holds is let go now and no key stays stuck.
          mapper.ReleaseAll(input);
          for (MouseButton b : {MouseButton::Right, MouseButton::Middle}) {
            input.SetMouseButton(b, false);
          }
        }
        // A minimised window is the desktop's form of the application going to the background:
        // a rewarded video's clock stops until it comes back.
        // In the browser a hidden page (another tab, the phone's home screen) is the same.
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
            e.window.event == SDL_WINDOWEVENT_HIDDEN) {
          AdService::SetApplicationPaused(true);
        }
        if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
          AdService::SetApplicationPaused(false);
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        AdService::SetApplicationPaused(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        AdService::SetApplicationPaused(false);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Repeats made by the system while a key is held are dropped; the mapper needs just the
        // first press and the release.
        if (e.key.repeat != 0) break;
        const auto key = KeyFromScancode(e.key.keysym.scancode);
        if (!key) break;
        const bool down = e.type == SDL_KEYDOWN;
        if (*key == KeyCode::F11 && down && display != nullptr) display->ToggleFullscreen();
        // Tested by scancode because the table has already turned AC_BACK into Escape, so the key
        // code can no longer tell the two apart.
        if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
          mapper.BackButtonChanged(input, down);
        } else {
          mapper.KeyChanged(input, *key, down);
        }
        break;
      }
      case SDL_CONTROLLERDEVICEADDED: {
        // In this event "which" is a device index, while the later controller events carry an
        // instance id. The id is therefore looked up after opening and used as the key of the map
        // and as the mapper's pad number.
        SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
        if (controller == nullptr) {
          Log::Warningf("Could not open a game controller: {}", SDL_GetError());
          break;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        // A controller may be announced twice. SDL counts each open of the same device, so this
        // close undoes the extra one and leaves the first handle working.
        if (controllers.count(id) != 0) {
          SDL_GameControllerClose(controller);
          break;
        }
        controllers.emplace(id, controller);
        const char* name = SDL_GameControllerName(controller);
        Log::Infof("Game controller connected: {}", name != nullptr ? name : "unnamed");
        break;
      }
      case SDL_CONTROLLERDEVICEREMOVED: {
        const auto it = controllers.find(e.cdevice.which);
        if (it == controllers.end()) break;
        SDL_GameControllerClose(it->second);
        controllers.erase(it);
        // The mapper has to be told, or the buttons and sticks last recorded for this pad would
        // keep their controls active.
        mapper.PadRemoved(input, e.cdevice.which);
        Log::Info("Game controller disconnected");
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (const auto pad = PadFromSdl(e.cbutton.button)) {
          mapper.PadButtonChanged(input, e.cbutton.which, *pad, e.type == SDL_CONTROLLERBUTTONDOWN);
        }
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (const auto stick = StickFromSdl(e.caxis.axis)) {
          // SDL axis values run from -32768 to 32767, so the far negative end comes out slightly
          // beyond -1; PadStickMoved clamps it.
          mapper.PadStickMoved(input, e.caxis.which, *stick,
                               static_cast<float>(e.caxis.value) / 32767.0f);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // Touches also arrive as mouse events; they are taken from the finger events instead.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        const Vector2 at = MousePixels(e.button.x, e.button.y);
        // The position is set before the button, so a click is already at the right place when the
        // button changes, even without a motion event before it.
        input.SetMousePosition(at);
        if (const auto button = MouseButtonFromSdl(e.button.button)) {
          input.SetMouseButton(*button, down);
        }
        // Right and middle buttons stop here: the left one alone drives pointer 0, which shares
        // its events with the fingers.
        if (e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown = down;
        input.PushPointer({mouseDown ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, at, 0});
        break;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input.SetMousePosition(MousePixels(e.motion.x, e.motion.y));
        // Pointer moves are sent only during a drag, as with a finger, which has no position while
        // it is lifted. Hovering updates the mouse position alone.
        if (!mouseDown) break;
        input.PushPointer({PointerEvent::Kind::Move, MousePixels(e.motion.x, e.motion.y), 0});
        break;
      case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        input.AddMouseWheel(e.wheel.preciseY);
        break;
      case SDL_TEXTINPUT:
        input.AddTypedText(e.text.text);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const int id = FingerPointer(e.tfinger.fingerId);
        const PointerEvent::Kind kind = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                                        : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                                 : PointerEvent::Kind::Move;
        input.PushPointer({kind, TouchPixels(e.tfinger.x, e.tfinger.y), id});
        // The number is freed after the Up event has been pushed, so that event still carries the
        // finger's own number and the next finger can take it over.
        if (kind == PointerEvent::Kind::Up) fingers.erase(e.tfinger.fingerId);
        break;
      }
      default:
        break;
    }
  }

  BindingMapper mapper;
  // May be null, in which case positions are passed on unconverted and F11 does not switch the
  // screen mode. It is not deleted here.
  Display* display;
  bool controllersStarted = false;
  // Keyed by instance id; each handle is closed once, on removal or in the destructor.
  std::map<SDL_JoystickID, SDL_GameController*> controllers;
  std::map<SDL_FingerID, int> fingers;
  bool mouseDown = false;
};

DesktopInput::DesktopInput(InputBindings bindings, Display* display)
    : devices_(std::make_unique<Devices>(std::move(bindings), display)) {}

// Defined here, where Devices is complete, because the unique_ptr needs the full type to delete
// it.
DesktopInput::~DesktopInput() = default;

// Handles all waiting events in the order they came, so a press and release within one poll both
// reach the input state.
void DesktopInput::Poll(InputState& input) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) devices_->Handle(input, event);
}

}  // namespace zg::engine

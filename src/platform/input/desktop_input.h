// Desktop devices: keyboard, game controllers, mouse and touch, read from SDL's events once per
// frame (window runs) and fed into the engine's virtual input.
//
// What feeds which virtual button and axis is one table, InputBindings: DefaultBindings() below
// is the table in code, and assets/input/bindings.json holds the same table for players and
// designers to change. LoadBindings() reads the file and falls back to the built-in table, with a
// warning, when the file is missing or malformed.
//
// Keys always feed their own KeyCode as well. A virtual button is held while any key or
// controller button bound to it is held; an axis takes the keyboard's value when a key of it is
// held, else the controller's (d-pad first, then the stick past its dead zone). Only changes are
// fed, so a script feeding the same names in a window run is not overwritten every frame.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/input.h"

namespace zg::engine {

class Display;

// Controller buttons and sticks, in the standard controller layout (the face buttons by their
// position names on the common pads: A bottom, B right, X left, Y top).
enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  Guide,
  LeftShoulder,
  RightShoulder,
  LeftStick,
  RightStick,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
};
enum class PadStick { LeftX, LeftY, RightX, RightY };

std::optional<PadButton> PadButtonFromName(std::string_view name);
std::optional<PadStick> PadStickFromName(std::string_view name);

struct InputBindings {
  struct KeyToButton {
    KeyCode key;
    std::string button;
    bool operator==(const KeyToButton&) const = default;
  };
  struct KeyToAxis {
    KeyCode key;
    std::string axis;
    float value;  // fed while the key is held: -1 or 1
    bool operator==(const KeyToAxis&) const = default;
  };
  struct PadToButton {
    PadButton pad;
    std::string button;
    bool operator==(const PadToButton&) const = default;
  };
  struct PadToKey {
    PadButton pad;
    KeyCode key;
    bool operator==(const PadToKey&) const = default;
  };
  struct PadToAxis {
    PadButton pad;
    std::string axis;
    float value;
    bool operator==(const PadToAxis&) const = default;
  };
  struct StickToAxis {
    PadStick stick;
    std::string axis;
    bool invert;  // SDL's sticks read positive downwards; "Vertical" is positive upwards
    bool operator==(const StickToAxis&) const = default;
  };

  std::vector<KeyToButton> keyButtons;
  std::vector<KeyToAxis> keyAxes;
  std::vector<PadToButton> padButtons;
  std::vector<PadToKey> padKeys;
  std::vector<PadToAxis> padAxes;
  std::vector<StickToAxis> stickAxes;
  float deadZone = 0.25f;  // stick values below this (0..1) read as 0

  bool operator==(const InputBindings&) const = default;
};

InputBindings DefaultBindings();
// Reads a bindings document (the format of assets/input/bindings.json). On a problem returns
// nullopt and sets `error` to what is wrong and where ("keys[2]: unknown key 'Foo'").
std::optional<InputBindings> ParseBindings(std::string_view jsonText, std::string& error);
// The bindings file, or the built-in table with a warning naming the file and the problem.
InputBindings LoadBindings(const std::filesystem::path& file);
// Assets::Root()/input/bindings.json.
std::filesystem::path DefaultBindingsFile();

// What a player calls a key or a controller button in a hint: "Space", "Enter", "←", "A", "Start".
std::string KeyDisplayName(KeyCode key);
std::string PadButtonDisplayName(PadButton button);
// Tells `input` what the controls bound to each virtual button and axis are called, per kind of
// device (InputState::ControlName): a button by its first key or controller button, an axis by
// its first negative and positive keys or d-pad buttons ("← →"), or by the stick ("L stick").
void PublishControlNames(const InputBindings& bindings, InputState& input);

// Turns device changes into virtual input through the bindings. Independent of SDL, so the
// mapping can be checked without a window. A key press makes the keyboard the last device used,
// a controller button or a stick pushed past the dead zone the controller.
class BindingMapper {
 public:
  explicit BindingMapper(InputBindings bindings) : bindings_(std::move(bindings)) {}

  void KeyChanged(InputState& input, KeyCode key, bool held);
  // A phone's back button (also the browser's back gesture): Escape, as the key, but it is no
  // keyboard, so the last device used stays what it was.
  void BackButtonChanged(InputState& input, bool held);
  void PadButtonChanged(InputState& input, int pad, PadButton button, bool held);
  // value in -1..1 as the device reports it.
  void PadStickMoved(InputState& input, int pad, PadStick stick, float value);
  // A controller went away: what it held is let go.
  void PadRemoved(InputState& input, int pad);
  // The window lost focus: everything held is let go.
  void ReleaseAll(InputState& input);

  const InputBindings& bindings() const { return bindings_; }

 private:
  void RefreshButton(InputState& input, const std::string& button);
  void RefreshKey(InputState& input, KeyCode key);
  void RefreshAxis(InputState& input, const std::string& axis);

  InputBindings bindings_;
  std::set<KeyCode> keysHeld_;
  std::map<int, std::set<PadButton>> padsHeld_;
  std::map<int, std::map<PadStick, float>> sticks_;
  std::map<std::string, bool, std::less<>> buttonsFed_;
  std::map<KeyCode, bool> keysFed_;
  std::map<std::string, float, std::less<>> axesFed_;
};

class DesktopInput final : public EngineSystem {
 public:
  // Starts SDL's controller support; the display (may be null) gets F11 and maps mouse positions.
  DesktopInput(InputBindings bindings, Display* display);
  ~DesktopInput() override;
  DesktopInput(const DesktopInput&) = delete;
  DesktopInput& operator=(const DesktopInput&) = delete;

  // Reads every pending SDL event into `input`. Call once before each frame. A window close asks
  // the application to quit.
  void Poll(InputState& input);

 private:
  class Devices;
  std::unique_ptr<Devices> devices_;
};

}  // namespace zg::engine

// Desktop devices: the bindings table and file, and how device changes become virtual input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/input/desktop_input.h"
#include "platform/input/input_script.h"

namespace zg::engine {
namespace {

TEST(AppBindings, TheShippedFileMatchesTheBuiltInTable) {
  LogCapture log;
  const InputBindings fromFile = LoadBindings(DefaultBindingsFile());
  EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "the file should load cleanly";
  EXPECT_TRUE(fromFile == DefaultBindings())
      << "assets/input/bindings.json and DefaultBindings() have drifted apart";
}

TEST(AppBindings, MalformedDocumentsAreRefusedWithWhereAndWhat) {
  const struct {
    const char* json;
    const char* error;
  } cases[] = {
      {R"([])", "the document must be an object"},
      {R"({"controller":{}})", "bindings: missing \"keyboard\""},
      {R"({"keyboard":{"buttons":{},"axes":{}},"controller":{"buttons":{},"axes":{}},"mouse":1})",
       "bindings: unknown field \"mouse\""},
      {R"({"keyboard":{"buttons":{"Jump":["Spcae"]},"axes":{}}})",
       "keyboard.buttons.Jump: unknown key 'Spcae'"},
      {R"({"keyboard":{"buttons":{"Jump":"Space"},"axes":{}}})",
       "keyboard.buttons.Jump: must be a list of names"},
      {R"({"keyboard":{"buttons":{"Jump":[3]},"axes":{}}})",
       "keyboard.buttons.Jump[0]: must be a name"},
      {R"({"keyboard":{"buttons":{},"axes":{"Horizontal":{"left":["A"]}}}})",
       "keyboard.axes.Horizontal: unknown field \"left\""},
      {R"({"keyboard":{"buttons":{},"axes":{}},"controller":{"buttons":{"Jump":["Triangle"]},"axes":{}}})",
       "controller.buttons.Jump: unknown controller button 'Triangle'"},
      {R"({"keyboard":{"buttons":{},"axes":{}},"controller":{"buttons":{},"axes":{"Horizontal":{"stick":"Left"}}}})",
       "controller.axes.Horizontal.stick: must be one of LeftX, LeftY, RightX, RightY"},
      {R"({"keyboard":{"buttons":{},"axes":{}},"controller":{"buttons":{},"axes":{"Vertical":{"stick":"LeftY","invert":"yes"}}}})",
       "controller.axes.Vertical.invert: must be true or false"},
      {R"({"keyboard":{"buttons":{},"axes":{}},"controller":{"buttons":{},"axes":{},"deadZone":1}})",
       "controller.deadZone: must be a number from 0 up to (not including) 1"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseBindings(c.json, error)) << c.json;
    EXPECT_EQ(error, c.error) << c.json;
  }
  std::string error;
  EXPECT_FALSE(ParseBindings("{\"keyboard\":", error));
  EXPECT_EQ(error.rfind("not valid JSON: ", 0), 0u) << error;
}

TEST(AppBindings, AMissingOrBrokenFileFallsBackToTheBuiltInTableWithAWarning) {
  const auto dir =
      std::filesystem::temp_directory_path() /
      ("zg_bindings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(dir);
  {
    std::ofstream(dir / "broken.json") << R"({"keyboard":{"buttons":{"Jump":["Nope"]},"axes":{}}})";
  }
  const struct {
    std::filesystem::path file;
    const char* warning;
  } cases[] = {
      {dir / "missing.json", "not found; using the built-in bindings"},
      {dir / "broken.json",
       "keyboard.buttons.Jump: unknown key 'Nope'; using the built-in bindings"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_TRUE(LoadBindings(c.file) == DefaultBindings());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << c.file;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.file.string())) << "names the file";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
  }
  std::filesystem::remove_all(dir);
}

// Device changes through the built-in bindings, read back as the game sees them next frame.
class AppBindingMapper : public ::testing::Test {
 protected:
  void Frame() { input.BeginFrame(); }
  InputState input;
  BindingMapper mapper{DefaultBindings()};
};

TEST_F(AppBindingMapper, KeysFeedTheirButtonsAxesAndThemselves) {
  mapper.KeyChanged(input, KeyCode::Space, true);
  mapper.KeyChanged(input, KeyCode::A, true);
  Frame();
  EXPECT_TRUE(input.GetButtonDown("Jump"));
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1.0f);

  // Both directions held cancel out; letting one go leaves the other.
  mapper.KeyChanged(input, KeyCode::RightArrow, true);
  Frame();
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
  EXPECT_TRUE(input.GetButton("Jump"));
  EXPECT_FALSE(input.GetButtonDown("Jump"));
  mapper.KeyChanged(input, KeyCode::A, false);
  mapper.KeyChanged(input, KeyCode::Space, false);
  Frame();
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f);
  EXPECT_TRUE(input.GetButtonUp("Jump"));

  // The other named buttons.
  const struct {
    KeyCode key;
    const char* button;
  } buttons[] = {{KeyCode::J, "Bark"},
                 {KeyCode::K, "Dig"},
                 {KeyCode::L, "Sniff"},
                 {KeyCode::Return, "Action"}};
  for (const auto& b : buttons) {
    mapper.KeyChanged(input, b.key, true);
    Frame();
    EXPECT_TRUE(input.GetButtonDown(b.button)) << b.button;
    mapper.KeyChanged(input, b.key, false);
  }
  mapper.KeyChanged(input, KeyCode::W, true);
  Frame();
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0f);
}

TEST_F(AppBindingMapper, ControllersAndKeyboardShareTheSameNames) {
  // Held from two sources: let go of one and it is still held.
  mapper.KeyChanged(input, KeyCode::Space, true);
  mapper.PadButtonChanged(input, 7, PadButton::A, true);
  mapper.KeyChanged(input, KeyCode::Space, false);
  Frame();
  EXPECT_TRUE(input.GetButton("Jump"));
  mapper.PadButtonChanged(input, 7, PadButton::A, false);
  Frame();
  EXPECT_FALSE(input.GetButton("Jump"));

  // Back is the Escape key.
  mapper.PadButtonChanged(input, 7, PadButton::Back, true);
  Frame();
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));

  // Sticks: dead zone, rescaling, and "up" positive on Vertical.
  const struct {
    PadStick stick;
    float value;
    const char* axis;
    float expected;
  } sticks[] = {
      {PadStick::LeftX, 0.2f, "Horizontal", 0.0f},   {PadStick::LeftX, 0.625f, "Horizontal", 0.5f},
      {PadStick::LeftX, -1.0f, "Horizontal", -1.0f}, {PadStick::LeftY, -1.0f, "Vertical", 1.0f},
      {PadStick::LeftY, 0.4f, "Vertical", -0.2f},
  };
  for (const auto& s : sticks) {
    mapper.PadStickMoved(input, 7, s.stick, s.value);
    Frame();
    EXPECT_NEAR(input.GetAxis(s.axis), s.expected, 1e-5f) << s.axis << " " << s.value;
  }

  // A held key wins over the stick; the d-pad wins over the stick too.
  mapper.KeyChanged(input, KeyCode::D, true);
  Frame();
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f);
  mapper.KeyChanged(input, KeyCode::D, false);
  mapper.PadButtonChanged(input, 7, PadButton::DPadRight, true);
  Frame();
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f);

  // Unplugging lets go of everything it held.
  mapper.PadButtonChanged(input, 7, PadButton::X, true);
  Frame();
  mapper.PadRemoved(input, 7);
  Frame();
  EXPECT_TRUE(input.GetButtonUp("Bark"));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.0f);
}

TEST_F(AppBindingMapper, OnlyChangesAreFedSoOtherFeedersAreNotOverwritten) {
  // A script holds Jump and tilts Horizontal; unrelated device activity leaves them alone.
  input.SetButton("Jump", true);
  input.SetAxis("Horizontal", 0.7f);
  mapper.KeyChanged(input, KeyCode::J, true);
  mapper.PadStickMoved(input, 1, PadStick::LeftY, 0.1f);
  mapper.KeyChanged(input, KeyCode::J, false);
  Frame();
  EXPECT_TRUE(input.GetButton("Jump"));
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.7f);

  // Focus lost: what the devices held is let go; the rest stays.
  mapper.KeyChanged(input, KeyCode::K, true);
  mapper.KeyChanged(input, KeyCode::A, true);
  Frame();
  mapper.ReleaseAll(input);
  Frame();
  EXPECT_TRUE(input.GetButtonUp("Dig"));
  EXPECT_FALSE(input.GetKey(KeyCode::A));
  EXPECT_TRUE(input.GetButton("Jump"));
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
}

// Hints name the controls of the device the player used last.
TEST_F(AppBindingMapper, TheLastDeviceUsedFollowsPressesOfEveryKind) {
  EXPECT_EQ(input.lastDevice(), InputDevice::Touch) << "until a key or a controller is used";
  const struct {
    const char* what;
    void (*use)(BindingMapper&, InputState&);
    InputDevice device;
  } steps[] = {
      {"a key", [](BindingMapper& m, InputState& in) { m.KeyChanged(in, KeyCode::J, true); },
       InputDevice::Keyboard},
      {"its release changes nothing",
       [](BindingMapper& m, InputState& in) { m.KeyChanged(in, KeyCode::J, false); },
       InputDevice::Keyboard},
      {"a stick inside its dead zone changes nothing",
       [](BindingMapper& m, InputState& in) { m.PadStickMoved(in, 0, PadStick::LeftX, 0.1f); },
       InputDevice::Keyboard},
      {"a stick pushed",
       [](BindingMapper& m, InputState& in) { m.PadStickMoved(in, 0, PadStick::LeftX, 0.8f); },
       InputDevice::Controller},
      {"a tap",
       [](BindingMapper&, InputState& in) {
         in.PushPointer({PointerEvent::Kind::Down, {10, 10}, 0});
       },
       InputDevice::Touch},
      {"a controller button",
       [](BindingMapper& m, InputState& in) { m.PadButtonChanged(in, 0, PadButton::A, true); },
       InputDevice::Controller},
      {"the phone's back button changes nothing",
       [](BindingMapper& m, InputState& in) { m.BackButtonChanged(in, true); },
       InputDevice::Controller},
      {"the pointer moving changes nothing",
       [](BindingMapper&, InputState& in) {
         in.PushPointer({PointerEvent::Kind::Move, {20, 10}, 0});
       },
       InputDevice::Controller},
  };
  for (const auto& step : steps) {
    step.use(mapper, input);
    Frame();
    EXPECT_EQ(input.lastDevice(), step.device) << step.what;
  }
  EXPECT_TRUE(input.GetKey(KeyCode::Escape)) << "the back button holds Escape";
  mapper.BackButtonChanged(input, false);
  Frame();
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));

  // A script's key is a keyboard's, its tap a touch.
  std::vector<std::string> errors;
  auto script =
      ParseInputScript("key Space down\nkey Space up\nwait 1\ntap 5 5\n", "k.txt", errors);
  ASSERT_TRUE(script);
  Engine engine;
  ScriptRunner runner(std::move(*script));
  runner.BeforeFrame(engine);
  EXPECT_EQ(engine.input().lastDevice(), InputDevice::Keyboard);
  engine.Frame(1.0f / 30.0f);
  runner.BeforeFrame(engine);
  EXPECT_EQ(engine.input().lastDevice(), InputDevice::Touch);
}

TEST(AppBindings, ControlsAreNamedAsThePlayerReadsThemPerDevice) {
  InputState input;
  PublishControlNames(DefaultBindings(), input);
  const struct {
    InputDevice device;
    const char* control;
    const char* name;
  } cases[] = {
      {InputDevice::Keyboard, "Jump", "Space"},
      {InputDevice::Keyboard, "Action", "Enter"},
      {InputDevice::Keyboard, "Bark", "J"},
      {InputDevice::Keyboard, "Horizontal", "\u2190 \u2192"},  // the first key of each side
      {InputDevice::Controller, "Jump", "A"},
      {InputDevice::Controller, "Cancel", "B"},
      {InputDevice::Controller, "Horizontal", "\u2190 \u2192"},  // the d-pad before the stick
      {InputDevice::Keyboard, "Nothing", ""},
      {InputDevice::Touch, "Jump", ""},  // the screen's controls have no names
  };
  for (const auto& c : cases) {
    EXPECT_EQ(input.ControlName(c.device, c.control), c.name) << c.control;
  }

  // A table with only a stick for an axis names the stick.
  InputBindings sticks;
  sticks.stickAxes = {{PadStick::LeftX, "Horizontal", false}};
  InputState other;
  PublishControlNames(sticks, other);
  EXPECT_EQ(other.ControlName(InputDevice::Controller, "Horizontal"), "L stick");
  EXPECT_EQ(other.ControlName(InputDevice::Keyboard, "Horizontal"), "");
}

}  // namespace
}  // namespace zg::engine

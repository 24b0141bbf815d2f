// Input scripts: reading the lines, and running them against a real engine with scenes built by
// code.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/input/input_script.h"
#include "platform/interface/pointer.h"

namespace zg::engine {
namespace {

// One command written back in a canonical form, so a table can say what a line means.
std::string Describe(const ScriptCommand& c) {
  using Kind = ScriptCommand::Kind;
  std::ostringstream out;
  switch (c.kind) {
    case Kind::Press:
      out << "press [" << c.name << "]";
      break;
    case Kind::Release:
      out << "release [" << c.name << "]";
      break;
    case Kind::Axis:
      out << "axis [" << c.name << "] " << c.value;
      break;
    case Kind::Key:
      out << "key " << KeyCodeName(c.key) << (c.down ? " down" : " up");
      break;
    case Kind::Tap:
      out << "tap " << c.point.x << " " << c.point.y;
      break;
    case Kind::RightTap:
      out << "right_tap " << c.point.x << " " << c.point.y;
      break;
    case Kind::Type:
      out << "type [" << c.name << "]";
      break;
    case Kind::Click:
      out << "click [" << c.name << "]";
      break;
    case Kind::Wait:
      out << "wait " << c.frames;
      break;
    case Kind::WaitScene:
      out << "wait_scene [" << c.name << "] " << c.frames;
      break;
    case Kind::WaitObject:
      out << "wait_object [" << c.name << "] " << c.frames;
      break;
    case Kind::Screenshot:
      out << "screenshot [" << c.name << "]";
      break;
    case Kind::ExpectError:
      out << "expect_error [" << c.name << "]";
      break;
    case Kind::Log:
      out << "log [" << c.name << "]";
      break;
    case Kind::LogPosition:
      out << "log_position [" << c.name << "]";
      break;
    case Kind::Quit:
      out << "quit";
      break;
  }
  return out.str();
}

TEST(AppScriptParse, GoodLines) {
  const struct {
    const char* line;
    const char* meaning;
  } cases[] = {
      {"press Jump", "press [Jump]"},
      {"  release\tJump  ", "release [Jump]"},
      {"axis Horizontal -0.5", "axis [Horizontal] -0.5"},
      {"axis Vertical +1", "axis [Vertical] 1"},
      {"key escape down", "key Escape down"},
      {"key LeftArrow up", "key LeftArrow up"},
      {"tap 640 360.5", "tap 640 360.5"},
      {"right_tap 12 7", "right_tap 12 7"},
      {"type level one ", "type [level one]"},
      {"type \"  two  \"", "type [  two  ]"},
      {"click PlayButton", "click [PlayButton]"},
      {"click \"Play Button\"", "click [Play Button]"},
      {R"(click "say \"woof\"")", "click [say \"woof\"]"},
      {"wait 30", "wait 30"},
      {"wait_scene Start", "wait_scene [Start] 300"},
      {"wait_scene Home 90", "wait_scene [Home] 90"},
      {"wait_object \"Pause Panel\" 12", "wait_object [Pause Panel] 12"},
      {"screenshot out/Shot.PNG", "screenshot [out/Shot.PNG]"},
      {"screenshot \"out/first frame.png\"", "screenshot [out/first frame.png]"},
      {"expect_error Error with load scene:Tutorial",
       "expect_error [Error with load scene:Tutorial]"},
      {"expect_error \"  padded  \"", "expect_error [  padded  ]"},
      {"log the dog   is   running", "log [the dog   is   running]"},
      {"log_position Dog", "log_position [Dog]"},
      {"quit", "quit"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> errors;
    auto script = ParseInputScript(c.line, "t.txt", errors);
    ASSERT_TRUE(script) << c.line << ": " << (errors.empty() ? "" : errors.front());
    ASSERT_EQ(script->commands.size(), 1u) << c.line;
    EXPECT_EQ(Describe(script->commands[0]), c.meaning) << c.line;
  }
}

TEST(AppScriptParse, BadLinesNameTheFileLineAndProblem) {
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"jump",
       "script t.txt:1: unknown command 'jump' (commands: press, release, axis, key, tap, "
       "right_tap, type, click, wait, wait_scene, wait_object, screenshot, expect_error, log, "
       "log_position, quit)"},
      {"Press Jump",
       "script t.txt:1: unknown command 'Press' (commands: press, release, axis, "
       "key, tap, right_tap, type, click, wait, wait_scene, wait_object, screenshot, "
       "expect_error, log, log_position, quit)"},
      {"press", "script t.txt:1: missing arguments; usage: press BUTTON"},
      {"press Jump Bark",
       "script t.txt:1: unexpected 'Bark' after the arguments; usage: press BUTTON"},
      {"press \"\"", "script t.txt:1: an argument is empty; usage: press BUTTON"},
      {"axis Horizontal", "script t.txt:1: missing arguments; usage: axis NAME VALUE"},
      {"axis Horizontal 1.5", "script t.txt:1: axis value '1.5' is not a number from -1 to 1"},
      {"axis Horizontal left", "script t.txt:1: axis value 'left' is not a number from -1 to 1"},
      {"axis Horizontal nan", "script t.txt:1: axis value 'nan' is not a number from -1 to 1"},
      {"axis Horizontal 0.5x", "script t.txt:1: axis value '0.5x' is not a number from -1 to 1"},
      {"key Enter down",
       "script t.txt:1: unknown key 'Enter' (keys: Escape, Space, Return, LeftArrow, RightArrow, "
       "UpArrow, DownArrow, A, D, W, S, J, K, L, X, Z, C, F, F11, Tab, Backspace)"},
      {"key Space pressed", "script t.txt:1: key state must be 'down' or 'up', not 'pressed'"},
      {"tap 10", "script t.txt:1: missing arguments; usage: tap X Y"},
      {"right_tap -2 5", "script t.txt:1: tap position '-2' is not a number of pixels (0 or more)"},
      {"type", "script t.txt:1: missing TEXT; usage: type TEXT"},
      {"tap -1 5", "script t.txt:1: tap position '-1' is not a number of pixels (0 or more)"},
      {"tap 5 inf", "script t.txt:1: tap position 'inf' is not a number of pixels (0 or more)"},
      {"click", "script t.txt:1: missing arguments; usage: click OBJECTNAME"},
      {"click \"Play", "script t.txt:1: a quoted word has no closing quote"},
      {"click \"Play\"Button",
       "script t.txt:1: a closing quote must be followed by a space or the end of the line"},
      {"wait", "script t.txt:1: missing arguments; usage: wait FRAMES"},
      {"wait 0", "script t.txt:1: frame count '0' is not a whole number from 1 to 1000000"},
      {"wait 2.5", "script t.txt:1: frame count '2.5' is not a whole number from 1 to 1000000"},
      {"wait -4", "script t.txt:1: frame count '-4' is not a whole number from 1 to 1000000"},
      {"wait 99999999999999999999",
       "script t.txt:1: frame count '99999999999999999999' is not a whole number from 1 to "
       "1000000"},
      {"wait 30 # intro", "script t.txt:1: unexpected '#' after the arguments; usage: wait FRAMES"},
      {"wait_scene", "script t.txt:1: missing arguments; usage: wait_scene NAME [TIMEOUT_FRAMES]"},
      {"wait_scene Start soon",
       "script t.txt:1: timeout 'soon' is not a whole number of frames from 1 to 1000000"},
      {"wait_object Dog 5 6",
       "script t.txt:1: unexpected '6' after the arguments; usage: wait_object NAME "
       "[TIMEOUT_FRAMES]"},
      {"screenshot shot.jpg", "script t.txt:1: screenshot file 'shot.jpg' must end in .png"},
      {"screenshot out/first frame.png",
       "script t.txt:1: unexpected 'frame.png' after the arguments; usage: screenshot FILE"},
      {"expect_error", "script t.txt:1: missing TEXT; usage: expect_error TEXT"},
      {"expect_error \"\"", "script t.txt:1: missing TEXT; usage: expect_error TEXT"},
      {"expect_error \"a\" b",
       "script t.txt:1: unexpected 'b' after the quoted text; usage: expect_error TEXT"},
      {"log", "script t.txt:1: missing TEXT; usage: log TEXT"},
      {"quit now", "script t.txt:1: unexpected 'now' after the arguments; usage: quit"},
      {"press Ju\x01mp", "script t.txt:1: the line holds a control character"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> errors;
    EXPECT_FALSE(ParseInputScript(c.line, "t.txt", errors)) << c.line;
    ASSERT_EQ(errors.size(), 1u) << c.line;
    EXPECT_EQ(errors[0], c.error) << c.line;
  }
}

TEST(AppScriptParse, CommentsBlankLinesAndLineEndings) {
  std::vector<std::string> errors;
  auto script = ParseInputScript("# start\r\n\r\n   # indented comment\n\twait 2\r\npress Jump\n",
                                 "t.txt", errors);
  ASSERT_TRUE(script) << errors.front();
  ASSERT_EQ(script->commands.size(), 2u);
  EXPECT_EQ(script->commands[0].line, 4);
  EXPECT_EQ(script->commands[1].line, 5);
  EXPECT_EQ(Describe(script->commands[1]), "press [Jump]");

  std::vector<std::string> none;
  auto empty = ParseInputScript("", "e.txt", none);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->commands.empty());
}

TEST(AppScriptParse, EveryBadLineIsReportedInOrder) {
  std::vector<std::string> errors;
  EXPECT_FALSE(ParseInputScript("wait 1\nwiat 2\npress Jump\nwait x\n", "many.txt", errors));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].rfind("script many.txt:2: unknown command 'wiat'", 0), 0u) << errors[0];
  EXPECT_EQ(errors[1].rfind("script many.txt:4: frame count 'x'", 0), 0u) << errors[1];
}

TEST(AppScriptParse, MissingFileIsOneError) {
  std::vector<std::string> errors;
  EXPECT_FALSE(LoadInputScript("/nonexistent/zg/script.txt", errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "script /nonexistent/zg/script.txt: no such file");
}

// ---------------------------------------------------------------------------------------------
// Running

// What the game saw of the input, frame by frame.
class InputProbe : public Component {
 public:
  struct Seen {
    bool down, held, up, escapeDown;
    float horizontal;
    std::size_t pointerEvents;
  };
  void Update() override {
    const InputState& in = Input::state();
    seen.push_back({in.GetButtonDown("Jump"), in.GetButton("Jump"), in.GetButtonUp("Jump"),
                    in.GetKeyDown(KeyCode::Escape), in.GetAxis("Horizontal"),
                    in.pointerEvents().size()});
    for (const auto& e : in.pointerEvents()) pointers.push_back(e);
  }
  std::vector<Seen> seen;
  std::vector<PointerEvent> pointers;
};

// Makes an object called `spawn` when frame `atFrame` updates.
class Spawner : public Component {
 public:
  std::string spawn;
  std::int64_t atFrame = 0;
  bool logError = false;
  void Update() override {
    if (Time::frameCount() != atFrame) return;
    if (logError) {
      Log::Error("Spawner: out of bones");
    } else {
      GameObject::Create(spawn);
    }
  }
};

class Clickable : public Component, public IPointerClickHandler {
 public:
  void OnPointerClick(const PointerEvent& event) override {
    ++clicks;
    lastKind = event.kind;
  }
  int clicks = 0;
  PointerEvent::Kind lastKind = PointerEvent::Kind::Down;
};

class AppScriptRun : public ::testing::Test {
 protected:
  struct Outcome {
    int frames = 0;
    ScriptRunner::Step step = ScriptRunner::Step::RunFrame;
  };

  ScriptRunner& Load(const std::string& text) {
    std::vector<std::string> errors;
    auto script = ParseInputScript(text, "run.txt", errors);
    EXPECT_TRUE(script) << (errors.empty() ? "" : errors.front());
    runner = std::make_unique<ScriptRunner>(script ? std::move(*script) : InputScript{});
    return *runner;
  }
  // The app's loop: the script before each frame, until it stops asking for frames.
  Outcome Run(int maxFrames = 1000) {
    Outcome out;
    while (out.frames < maxFrames) {
      out.step = runner->BeforeFrame(engine);
      if (out.step != ScriptRunner::Step::RunFrame) break;
      engine.Frame(1.0f / 30.0f);
      ++out.frames;
    }
    return out;
  }

  Engine engine;
  LogCapture log;
  std::unique_ptr<ScriptRunner> runner;
};

TEST_F(AppScriptRun, WaitsLetFramesRunAndOtherCommandsTakeNone) {
  engine.RegisterScene("Meadow", [](Scene& s) { GameObject::Create("Gate", s); });
  engine.RegisterScene("Kennel", [](Scene& s) {
    auto* spawner = GameObject::Create("Spawner", s)->AddComponent<Spawner>();
    spawner->spawn = "Bone";
    spawner->atFrame = 4;
  });
  using Step = ScriptRunner::Step;
  const struct {
    const char* script;
    const char* loadFirst;  // scene load started before the run, or null
    int frames;
    Step step;
    const char* error;  // logged error, or null
  } cases[] = {
      {"log a\nlog b\nquit", nullptr, 0, Step::Quit, nullptr},
      {"wait 3\nquit", nullptr, 3, Step::Quit, nullptr},
      {"wait 2\nwait 1", nullptr, 3, Step::Finished, nullptr},
      // The load finishes at the end of frame 1; the wait is over before frame 2.
      {"wait_scene Meadow 5\nquit", "Meadow", 1, Step::Quit, nullptr},
      {"wait_scene Meadow 1\nwait_object Gate 1\nquit", "Meadow", 1, Step::Quit, nullptr},
      {"wait_scene Meadow 5\nwait_scene Meadow\nquit", "Meadow", 1, Step::Quit, nullptr},
      // Bone appears during frame 4 (counting from the engine's first frame).
      {"wait_object Bone 10\nquit", "Kennel", 4, Step::Quit, nullptr},
      {"wait_object Bone 3\nquit", "Kennel", 3, Step::Failed,
       "script run.txt:1: timed out waiting for object 'Bone' after 3 frames"},
      {"wait 1\nwait_scene Nowhere 5\nquit", nullptr, 6, Step::Failed,
       "script run.txt:2: timed out waiting for scene 'Nowhere' after 5 frames"},
      {"quit\nwait 5", nullptr, 0, Step::Quit, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    if (c.loadFirst != nullptr) {
      ASSERT_TRUE(engine.LoadSceneAsync(c.loadFirst, LoadSceneMode::Single));
    }
    engine.time().frameCount = 0;
    log.Clear();
    Load(c.script);
    const Outcome out = Run();
    EXPECT_EQ(out.frames, c.frames);
    EXPECT_EQ(out.step, c.step);
    EXPECT_EQ(runner->failed(), c.step == Step::Failed);
    if (c.error != nullptr) {
      EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << "missing: " << c.error;
      EXPECT_EQ(runner->BeforeFrame(engine), Step::Failed) << "a failed script stays failed";
    } else {
      EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
    for (const auto& scene : engine.scenes()) engine.UnloadSceneAsync(scene->name());
    engine.FinishSceneOperations();
  }
}

TEST_F(AppScriptRun, InputReachesTheGameWithItsEdgesFrameByFrame) {
  auto* probe = GameObject::Create("Probe")->AddComponent<InputProbe>();
  Load(R"(press Jump
axis Horizontal -0.5
key Escape down
wait 2
release Jump
key Escape up
wait 1
# pressed and let go between two frames: still one press
press Jump
release Jump
tap 12 34
wait 1
axis Horizontal 0
wait 1
quit)");
  const Outcome out = Run();
  EXPECT_EQ(out.step, ScriptRunner::Step::Quit);
  ASSERT_EQ(probe->seen.size(), 5u);
  const struct {
    bool down, held, up, escapeDown;
    float horizontal;
    std::size_t pointerEvents;
  } expected[] = {
      {true, true, false, true, -0.5f, 0},   {false, true, false, false, -0.5f, 0},
      {false, false, true, false, -0.5f, 0}, {true, true, true, false, -0.5f, 2},
      {false, false, false, false, 0.0f, 0},
  };
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    EXPECT_EQ(probe->seen[i].down, expected[i].down);
    EXPECT_EQ(probe->seen[i].held, expected[i].held);
    EXPECT_EQ(probe->seen[i].up, expected[i].up);
    EXPECT_EQ(probe->seen[i].escapeDown, expected[i].escapeDown);
    EXPECT_FLOAT_EQ(probe->seen[i].horizontal, expected[i].horizontal);
    EXPECT_EQ(probe->seen[i].pointerEvents, expected[i].pointerEvents);
  }
  ASSERT_EQ(probe->pointers.size(), 2u);
  EXPECT_EQ(probe->pointers[0].kind, PointerEvent::Kind::Down);
  EXPECT_EQ(probe->pointers[1].kind, PointerEvent::Kind::Up);
  EXPECT_EQ(probe->pointers[1].position, Vector2(12.0f, 34.0f));
}

// The mouse apart from the pointer: a tap is also a click of the left button, right_tap a click of
// the right one (no pointer event: the interface and the on-screen controls never see it), and
// type hands its text over for one frame.
TEST_F(AppScriptRun, TapsClickTheMouseButtonsAndTypeTypes) {
  struct Seen {
    bool leftDown, leftHeld, rightDown;
    Vector2 mouse;
    std::size_t pointerEvents;
    std::string typed;
  };
  class MouseProbe : public Component {
   public:
    void Update() override {
      const InputState& in = Input::state();
      seen.push_back({in.GetMouseButtonDown(MouseButton::Left),
                      in.GetMouseButton(MouseButton::Left),
                      in.GetMouseButtonDown(MouseButton::Right), in.mousePosition(),
                      in.pointerEvents().size(), in.typedText()});
    }
    std::vector<Seen> seen;
  };
  auto* probe = GameObject::Create("Probe")->AddComponent<MouseProbe>();
  Load("tap 10 20\nwait 1\nright_tap 30 40\ntype ab\ntype c\nwait 1\nwait 1\nquit");
  EXPECT_EQ(Run().step, ScriptRunner::Step::Quit);
  ASSERT_EQ(probe->seen.size(), 3u);
  const auto& tap = probe->seen[0];
  EXPECT_TRUE(tap.leftDown && tap.leftHeld && !tap.rightDown);
  EXPECT_EQ(tap.mouse, Vector2(10.0f, 20.0f));
  EXPECT_EQ(tap.pointerEvents, 2u);
  const auto& right = probe->seen[1];
  EXPECT_TRUE(!right.leftDown && !right.leftHeld && right.rightDown);
  EXPECT_EQ(right.mouse, Vector2(30.0f, 40.0f));
  EXPECT_EQ(right.pointerEvents, 0u);
  EXPECT_EQ(right.typed, "abc");
  const auto& after = probe->seen[2];
  EXPECT_FALSE(after.rightDown);
  EXPECT_EQ(after.mouse, Vector2(30.0f, 40.0f));  // the mouse stays where it was
  EXPECT_EQ(after.typed, "");
}

TEST_F(AppScriptRun, ClickReachesEnabledClickHandlersOfTheNamedObject) {
  GameObject* button = GameObject::Create("Play Button");
  auto* first = button->AddComponent<Clickable>();
  auto* second = button->AddComponent<Clickable>();
  auto* disabled = button->AddComponent<Clickable>();
  disabled->set_enabled(false);
  GameObject::Create("Label");
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->AddComponent<Clickable>();
  hidden->SetActive(false);

  Load("wait 1\nclick \"Play Button\"\nclick \"Play Button\"\nquit");
  EXPECT_EQ(Run().step, ScriptRunner::Step::Quit);
  EXPECT_EQ(first->clicks, 2);
  EXPECT_EQ(second->clicks, 2);
  EXPECT_EQ(disabled->clicks, 0);
  EXPECT_EQ(first->lastKind, PointerEvent::Kind::Up);

  const struct {
    const char* script;
    const char* error;
  } failures[] = {
      {"click Label",
       "script run.txt:1: click: object 'Label' has no enabled component that "
       "handles clicks"},
      {"click Hidden", "script run.txt:1: click: no active object named 'Hidden'"},
      {"wait 2\nclick Nobody\nquit", "script run.txt:2: click: no active object named 'Nobody'"},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.script);
    log.Clear();
    Load(f.script);
    EXPECT_EQ(Run().step, ScriptRunner::Step::Failed);
    EXPECT_TRUE(log.Contains(LogLevel::Error, f.error));
  }
}

TEST_F(AppScriptRun, LogPositionWritesWhereTheNamedObjectIs) {
  GameObject* dog = GameObject::Create("Dog");
  dog->transform().set_position({12.5f, -0.25f, 0.1f});
  Load("wait 1\nlog_position Dog\nquit");
  EXPECT_EQ(Run().step, ScriptRunner::Step::Quit);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "position 'Dog' 12.5 -0.25 0.1"));

  log.Clear();
  Load("log_position Cat\nquit");
  EXPECT_EQ(Run().step, ScriptRunner::Step::Failed);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "script run.txt:1: log_position: no active object named 'Cat'"));
}

TEST_F(AppScriptRun, ExpectedErrorsAreCountedApartFromOthers) {
  const struct {
    const char* script;
    std::int64_t errorAtFrame;
    bool finishes;
    int excused;
    int unexpected;
  } cases[] = {
      // Announced before it comes: excused.
      {"expect_error out of bones\nwait 3\nquit", 2, true, 1, 0},
      // Not announced, or announced with other text: it counts.
      {"wait 3\nquit", 2, true, 0, 1},
      {"expect_error out of treats\nwait 3\nquit", 2, false, 0, 2},
      // Announced only after it came: it counts, and the announcement is never met.
      {"wait 3\nexpect_error out of bones\nquit", 2, false, 0, 2},
      // Announced and never logged: the run fails.
      {"expect_error out of bones\nwait 3\nquit", 99, false, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    GameObject* go = GameObject::Create("Spawner");
    auto* spawner = go->AddComponent<Spawner>();
    spawner->logError = true;
    spawner->atFrame = engine.time().frameCount + c.errorAtFrame;
    log.Clear();
    Load(c.script);
    EXPECT_EQ(Run().step, ScriptRunner::Step::Quit);
    EXPECT_EQ(runner->Finish(), c.finishes);
    EXPECT_EQ(runner->excusedErrors(), c.excused);
    EXPECT_EQ(runner->unexpectedErrors(), c.unexpected);
    EXPECT_EQ(log.Contains(LogLevel::Error, "but none was logged"), !c.finishes);
    DestroyImmediate(go);
  }
}

TEST_F(AppScriptRun, ScreenshotArmsTheNextFrameAndTakesIt) {
  std::vector<std::pair<std::string, std::int64_t>> asked;
  Load("wait 2\nscreenshot out/a.png\nscreenshot b.png\nquit");
  runner->set_screenshotHandler([&](const std::filesystem::path& file) {
    asked.emplace_back(file.string(), engine.time().frameCount);
  });
  const Outcome out = Run();
  EXPECT_EQ(out.step, ScriptRunner::Step::Quit);
  EXPECT_EQ(out.frames, 4);
  // Asked before frames 3 and 4 ran.
  const std::vector<std::pair<std::string, std::int64_t>> expected{{"out/a.png", 2}, {"b.png", 3}};
  EXPECT_EQ(asked, expected);

  log.Clear();
  Load("screenshot a.png\nquit");
  EXPECT_EQ(Run().step, ScriptRunner::Step::Failed);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "script run.txt:1: screenshot: this run has no display to draw with"));
}

}  // namespace
}  // namespace zg::engine

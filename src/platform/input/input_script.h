// Scripted input: a text file of commands that feeds the input layer frame by frame and waits for
// scenes and objects, so a run can be driven and checked without a person at the controls.
// The format is described in docs/input-scripts.md.
//
// Parsing checks every line up front; a bad line is reported as "script FILE:LINE: problem" and
// the run does not start. Running: before each frame the runner carries out commands in order
// until one of them waits (wait, wait_scene, wait_object, screenshot); commands that do not wait
// take no frame. A wait that times out, or a click on nothing, logs an error naming the line and
// ends the run as failed. Errors the script announced with expect_error are counted apart, so the
// run can tell expected errors from real ones.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/log.h"
#include "platform/core/input.h"
#include "platform/core/math.h"

namespace zg::engine {

class Engine;

// Key names as scripts and binding files write them: the KeyCode names ("Escape", "LeftArrow",
// "A", "F11"), matched without regard to case.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
std::string_view KeyCodeName(KeyCode key);
// Every key name, comma separated, for error messages.
std::string KeyCodeNameList();

struct ScriptCommand {
  enum class Kind {
    Press,        // name: button
    Release,      // name: button
    Axis,         // name: axis, value
    Key,          // key, down
    Tap,          // point: the pointer and the mouse's left button
    RightTap,     // point: the mouse's right button
    Type,         // name: text typed
    Click,        // name: object
    Wait,         // frames
    WaitScene,    // name: scene, frames: timeout
    WaitObject,   // name: object, frames: timeout
    Screenshot,   // name: file
    ExpectError,  // name: text
    Log,          // name: text
    LogPosition,  // name: object
    Quit,
  };
  Kind kind = Kind::Quit;
  int line = 0;  // 1-based line in the file
  std::string name;
  float value = 0.0f;
  KeyCode key = KeyCode::None;
  bool down = false;
  Vector2 point{0.0f};
  std::int64_t frames = 0;
};

struct InputScript {
  std::string file;  // as named in messages
  std::vector<ScriptCommand> commands;
};

inline constexpr std::int64_t kDefaultWaitTimeoutFrames = 300;

// Parses script text. `file` names the script in messages. Returns nullopt when any line is bad;
// `errors` then holds one "script FILE:LINE: problem" message per bad line, in line order.
std::optional<InputScript> ParseInputScript(std::string_view text, std::string file,
                                            std::vector<std::string>& errors);
// Reads and parses a script file; a file that cannot be read is one error naming it.
std::optional<InputScript> LoadInputScript(const std::filesystem::path& file,
                                           std::vector<std::string>& errors);

class ScriptRunner {
 public:
  enum class Step {
    RunFrame,  // let the next frame run
    Quit,      // the script asked to end the run
    Failed,    // a wait timed out or a command failed; the error was logged
    Finished,  // no commands left; frames may go on
  };

  explicit ScriptRunner(InputScript script);

  // Arms a screenshot of the next drawn frame into the file (the display's RequestScreenshot).
  // Without one, a screenshot command fails the run.
  void set_screenshotHandler(std::function<void(const std::filesystem::path&)> handler) {
    screenshot_ = std::move(handler);
  }

  // Carries out commands until one waits for a frame or the script ends. Call before each frame;
  // once it returns Quit or Failed it keeps returning that.
  Step BeforeFrame(Engine& engine);
  // Settles the error books at the end of the run: an expect_error whose error never came is
  // logged as an error and fails the run. Returns whether the script ran without failing.
  bool Finish();

  bool failed() const { return failed_; }
  // Errors logged since the runner was made that some expect_error accounted for.
  int excusedErrors() const { return excused_; }
  // Errors logged since the runner was made that no expect_error accounted for.
  int unexpectedErrors() const;

 private:
  struct Expectation {
    std::string text;
    int line = 0;
    int matches = 0;
  };

  bool Execute(Engine& engine, const ScriptCommand& command);  // false: the run failed
  // Whether a waiting command is done; false to run another frame (or fail on timeout).
  bool WaitDone(Engine& engine, const ScriptCommand& command, bool& timedOut);
  void ScanLog();
  std::string Where(const ScriptCommand& command) const;
  void Fail(const ScriptCommand& command, std::string_view problem);

  InputScript script_;
  std::size_t next_ = 0;
  std::int64_t waited_ = 0;  // frames the current waiting command has let run
  bool waiting_ = false;     // the current command is a wait already begun
  bool failed_ = false;
  bool quit_ = false;
  bool finished_ = false;
  std::function<void(const std::filesystem::path&)> screenshot_;

  LogCapture capture_;
  int errorsAtStart_ = 0;
  std::size_t linesSeen_ = 0;
  int errorLinesSeen_ = 0;
  int excused_ = 0;
  std::vector<Expectation> expectations_;
};

}  // namespace zg::engine

#include "platform/input/input_script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "platform/base/charconv.h"
#include "platform/base/files.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/interface/pointer.h"

namespace zg::engine {

namespace {

struct KeyName {
  KeyCode key;
  std::string_view name;
};

// Every KeyCode but None, in the order of the enumeration.
constexpr std::array kKeyNames{
    KeyName{KeyCode::Escape, "Escape"},
    KeyName{KeyCode::Space, "Space"},
    KeyName{KeyCode::Return, "Return"},
    KeyName{KeyCode::LeftArrow, "LeftArrow"},
    KeyName{KeyCode::RightArrow, "RightArrow"},
    KeyName{KeyCode::UpArrow, "UpArrow"},
    KeyName{KeyCode::DownArrow, "DownArrow"},
    KeyName{KeyCode::A, "A"},
    KeyName{KeyCode::D, "D"},
    KeyName{KeyCode::W, "W"},
    KeyName{KeyCode::S, "S"},
    KeyName{KeyCode::J, "J"},
    KeyName{KeyCode::K, "K"},
    KeyName{KeyCode::L, "L"},
    KeyName{KeyCode::X, "X"},
    KeyName{KeyCode::Z, "Z"},
    KeyName{KeyCode::C, "C"},
    KeyName{KeyCode::F, "F"},
    KeyName{KeyCode::F11, "F11"},
    KeyName{KeyCode::Tab, "Tab"},
    KeyName{KeyCode::Backspace, "Backspace"},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

constexpr std::int64_t kMaxFrames = 1'000'000;

constexpr std::string_view kCommandList =
    "press, release, axis, key, tap, right_tap, type, click, wait, wait_scene, wait_object, "
    "screenshot, expect_error, log, log_position, quit";

// One line split into words. A word in double quotes may hold spaces; inside it \" is a quote
// and \\ a backslash.
struct Words {
  std::vector<std::string> words;
  std::string error;
};

Words SplitWords(std::string_view text) {
  Words out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    std::string word;
    if (text[i] == '"') {
      ++i;
      bool closed = false;
      while (i < text.size()) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
          word += text[i + 1];
          i += 2;
          continue;
        }
        ++i;
        if (c == '"') {
          closed = true;
          break;
        }
        word += c;
      }
      if (!closed) {
        out.error = "a quoted word has no closing quote";
        return out;
      }
      if (i < text.size() && text[i] != ' ' && text[i] != '\t') {
        out.error = "a closing quote must be followed by a space or the end of the line";
        return out;
      }
    } else {
      while (i < text.size() && text[i] != ' ' && text[i] != '\t') word += text[i++];
    }
    out.words.push_back(std::move(word));
  }
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::optional<std::int64_t> ParseFrames(std::string_view word) {
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  if (value < 1 || value > kMaxFrames) return std::nullopt;
  return value;
}

std::optional<float> ParseNumber(std::string_view word) {
  float value = 0.0f;
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  const auto [end, ec] = engine::FromChars(word.data(), word.data() + word.size(), value);
  if (word.empty() || ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

bool EndsWithPng(std::string_view file) {
  return file.size() > 4 && SameIgnoringCase(file.substr(file.size() - 4), ".png");
}

struct Usage {
  std::string_view command;
  ScriptCommand::Kind kind;
  std::string_view usage;  // the argument part, e.g. "BUTTON"
  int required;            // words after the command
  int optional;
  bool text;  // the rest of the line is one text argument
};

constexpr std::array kUsages{
    Usage{"press", ScriptCommand::Kind::Press, "BUTTON", 1, 0, false},
    Usage{"release", ScriptCommand::Kind::Release, "BUTTON", 1, 0, false},
    Usage{"axis", ScriptCommand::Kind::Axis, "NAME VALUE", 2, 0, false},
    Usage{"key", ScriptCommand::Kind::Key, "KEYNAME down|up", 2, 0, false},
    Usage{"tap", ScriptCommand::Kind::Tap, "X Y", 2, 0, false},
    Usage{"right_tap", ScriptCommand::Kind::RightTap, "X Y", 2, 0, false},
    Usage{"type", ScriptCommand::Kind::Type, "TEXT", 1, 0, true},
    Usage{"click", ScriptCommand::Kind::Click, "OBJECTNAME", 1, 0, false},
    Usage{"wait", ScriptCommand::Kind::Wait, "FRAMES", 1, 0, false},
    Usage{"wait_scene", ScriptCommand::Kind::WaitScene, "NAME [TIMEOUT_FRAMES]", 1, 1, false},
    Usage{"wait_object", ScriptCommand::Kind::WaitObject, "NAME [TIMEOUT_FRAMES]", 1, 1, false},
    Usage{"screenshot", ScriptCommand::Kind::Screenshot, "FILE", 1, 0, false},
    Usage{"expect_error", ScriptCommand::Kind::ExpectError, "TEXT", 1, 0, true},
    Usage{"log", ScriptCommand::Kind::Log, "TEXT", 1, 0, true},
    Usage{"log_position", ScriptCommand::Kind::LogPosition, "OBJECTNAME", 1, 0, false},
    Usage{"quit", ScriptCommand::Kind::Quit, "", 0, 0, false},
};

// Parses one line that is neither blank nor a comment. Returns the problem, or "" when fine.
std::string ParseLine(std::string_view line, ScriptCommand& command) {
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t') || byte == 0x7f) return "the line holds a control character";
  }
  std::size_t split = 0;
  while (split < line.size() && line[split] != ' ' && line[split] != '\t') ++split;
  const std::string_view name = line.substr(0, split);
  const std::string_view rest = Trim(line.substr(split));

  const auto found = std::find_if(kUsages.begin(), kUsages.end(),
                                  [&](const Usage& u) { return u.command == name; });
  if (found == kUsages.end()) {
    return "unknown command '" + std::string(name) + "' (commands: " + std::string(kCommandList) +
           ")";
  }
  const Usage& usage = *found;
  const std::string usageText =
      "usage: " + std::string(usage.command) +
      (usage.usage.empty() ? std::string() : " " + std::string(usage.usage));
  command.kind = usage.kind;

  std::vector<std::string> words;
  if (usage.text) {
    if (!rest.empty() && rest.front() == '"') {
      Words split_words = SplitWords(rest);
      if (!split_words.error.empty()) return split_words.error;
      if (split_words.words.size() > 1) {
        return "unexpected '" + split_words.words[1] + "' after the quoted text; " + usageText;
      }
      words = std::move(split_words.words);
    } else if (!rest.empty()) {
      words.emplace_back(rest);
    }
    if (words.empty() || words.front().empty()) {
      return "missing " + std::string(usage.usage) + "; " + usageText;
    }
  } else {
    Words split_words = SplitWords(rest);
    if (!split_words.error.empty()) return split_words.error;
    words = std::move(split_words.words);
    if (static_cast<int>(words.size()) < usage.required) {
      return "missing arguments; " + usageText;
    }
    if (static_cast<int>(words.size()) > usage.required + usage.optional) {
      return "unexpected '" +
             words[static_cast<std::size_t>(usage.required) +
                   static_cast<std::size_t>(usage.optional)] +
             "' after the arguments; " + usageText;
    }
    for (const auto& w : words) {
      if (w.empty()) return "an argument is empty; " + usageText;
    }
  }

  using Kind = ScriptCommand::Kind;
  switch (usage.kind) {
    case Kind::Press:
    case Kind::Release:
    case Kind::Click:
    case Kind::ExpectError:
    case Kind::Log:
    case Kind::LogPosition:
    case Kind::Type:
      command.name = words[0];
      return "";
    case Kind::Axis: {
      command.name = words[0];
      const auto value = ParseNumber(words[1]);
      if (!value || *value < -1.0f || *value > 1.0f) {
        return "axis value '" + words[1] + "' is not a number from -1 to 1";
      }
      command.value = *value;
      return "";
    }
    case Kind::Key: {
      const auto key = KeyCodeFromName(words[0]);
      if (!key) return "unknown key '" + words[0] + "' (keys: " + KeyCodeNameList() + ")";
      command.key = *key;
      if (words[1] != "down" && words[1] != "up") {
        return "key state must be 'down' or 'up', not '" + words[1] + "'";
      }
      command.down = words[1] == "down";
      return "";
    }
    case Kind::Tap:
    case Kind::RightTap: {
      for (int i = 0; i < 2; ++i) {
        const auto value = ParseNumber(words[static_cast<std::size_t>(i)]);
        if (!value || *value < 0.0f) {
          return "tap position '" + words[static_cast<std::size_t>(i)] +
                 "' is not a number of pixels (0 or more)";
        }
        command.point[i] = *value;
      }
      return "";
    }
    case Kind::Wait: {
      const auto frames = ParseFrames(words[0]);
      if (!frames) {
        return "frame count '" + words[0] + "' is not a whole number from 1 to " +
               std::to_string(kMaxFrames);
      }
      command.frames = *frames;
      return "";
    }
    case Kind::WaitScene:
    case Kind::WaitObject: {
      command.name = words[0];
      command.frames = kDefaultWaitTimeoutFrames;
      if (words.size() > 1) {
        const auto frames = ParseFrames(words[1]);
        if (!frames) {
          return "timeout '" + words[1] + "' is not a whole number of frames from 1 to " +
                 std::to_string(kMaxFrames);
        }
        command.frames = *frames;
      }
      return "";
    }
    case Kind::Screenshot:
      if (!EndsWithPng(words[0])) {
        return "screenshot file '" + words[0] + "' must end in .png";
      }
      command.name = words[0];
      return "";
    case Kind::Quit:
      return "";
  }
  return "unknown command";
}

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  for (const auto& k : kKeyNames) {
    if (SameIgnoringCase(k.name, name)) return k.key;
  }
  return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key) {
  for (const auto& k : kKeyNames) {
    if (k.key == key) return k.name;
  }
  return "None";
}

std::string KeyCodeNameList() {
  std::string out;
  for (const auto& k : kKeyNames) {
    if (!out.empty()) out += ", ";
    out += k.name;
  }
  return out;
}

std::optional<InputScript> ParseInputScript(std::string_view text, std::string file,
                                            std::vector<std::string>& errors) {
  InputScript script;
  script.file = std::move(file);
  const std::size_t errorsBefore = errors.size();
  int lineNumber = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = Trim(line);
    if (line.empty() || line.front() == '#') continue;
    ScriptCommand command;
    command.line = lineNumber;
    const std::string problem = ParseLine(line, command);
    if (!problem.empty()) {
      errors.push_back("script " + script.file + ":" + std::to_string(lineNumber) + ": " + problem);
      continue;
    }
    script.commands.push_back(std::move(command));
  }
  if (errors.size() != errorsBefore) return std::nullopt;
  return script;
}

std::optional<InputScript> LoadInputScript(const std::filesystem::path& file,
                                           std::vector<std::string>& errors) {
  std::string problem;
  const auto text = ReadRegularFile(file, kMaxScriptFileBytes, problem);
  if (!text) {
    // A FIFO or a device is refused without waiting on it, and a folder by what it is.
    errors.push_back(
        "script " + file.string() + ": " +
        (problem.empty() ? std::string("no such file") : "cannot be read (" + problem + ")"));
    return std::nullopt;
  }
  return ParseInputScript(*text, file.string(), errors);
}

// ---------------------------------------------------------------------------------------------
// Running

ScriptRunner::ScriptRunner(InputScript script)
    : script_(std::move(script)), errorsAtStart_(Log::ErrorCount()) {}

int ScriptRunner::unexpectedErrors() const {
  return std::max(0, Log::ErrorCount() - errorsAtStart_ - excused_);
}

std::string ScriptRunner::Where(const ScriptCommand& command) const {
  return "script " + script_.file + ":" + std::to_string(command.line) + ": ";
}

void ScriptRunner::Fail(const ScriptCommand& command, std::string_view problem) {
  Log::Error(Where(command) + std::string(problem));
  failed_ = true;
}

void ScriptRunner::ScanLog() {
  // Error lines are rare: the captured lines are only read when the error count moved.
  if (Log::ErrorCount() - errorsAtStart_ == errorLinesSeen_) return;
  const std::vector<LogLine> lines = capture_.Lines();
  for (std::size_t i = linesSeen_; i < lines.size(); ++i) {
    if (lines[i].level != LogLevel::Error) continue;
    ++errorLinesSeen_;
    bool matched = false;
    for (auto& e : expectations_) {
      if (lines[i].text.find(e.text) != std::string::npos) {
        ++e.matches;
        matched = true;
      }
    }
    if (matched) ++excused_;
  }
  linesSeen_ = lines.size();
}

ScriptRunner::Step ScriptRunner::BeforeFrame(Engine& engine) {
  ScanLog();
  using Kind = ScriptCommand::Kind;
  while (!failed_ && !quit_ && next_ < script_.commands.size()) {
    const ScriptCommand& command = script_.commands[next_];
    switch (command.kind) {
      case Kind::Wait:
        if (waited_ < command.frames) {
          ++waited_;
          return Step::RunFrame;
        }
        break;
      case Kind::Screenshot:
        // Arms the capture of the next frame and lets that frame run.
        if (!waiting_) {
          if (!screenshot_) {
            Fail(command, "screenshot: this run has no display to draw with");
            break;
          }
          screenshot_(command.name);
          waiting_ = true;
          return Step::RunFrame;
        }
        break;
      case Kind::WaitScene:
      case Kind::WaitObject: {
        bool timedOut = false;
        if (!WaitDone(engine, command, timedOut)) {
          if (timedOut) break;
          ++waited_;
          return Step::RunFrame;
        }
        break;
      }
      default:
        Execute(engine, command);
        break;
    }
    if (failed_) break;
    ++next_;
    waited_ = 0;
    waiting_ = false;
  }
  if (failed_) return Step::Failed;
  if (quit_) return Step::Quit;
  return Step::Finished;
}

bool ScriptRunner::WaitDone(Engine& engine, const ScriptCommand& command, bool& timedOut) {
  bool done = false;
  if (command.kind == ScriptCommand::Kind::WaitScene) {
    for (const auto& scene : engine.scenes()) {
      done = done || (scene->name() == command.name && scene->isLoaded());
    }
  } else {
    done = GameObject::Find(command.name) != nullptr;
  }
  if (done) return true;
  if (waited_ >= command.frames) {
    const char* what = command.kind == ScriptCommand::Kind::WaitScene ? "scene" : "object";
    Fail(command, "timed out waiting for " + std::string(what) + " '" + command.name + "' after " +
                      std::to_string(command.frames) + " frames");
    timedOut = true;
  }
  return false;
}

bool ScriptRunner::Execute(Engine& engine, const ScriptCommand& command) {
  InputState& input = engine.input();
  using Kind = ScriptCommand::Kind;
  switch (command.kind) {
    case Kind::Press:
    case Kind::Release:
      input.SetButton(command.name, command.kind == Kind::Press);
      return true;
    case Kind::Axis:
      input.SetAxis(command.name, command.value);
      return true;
    case Kind::Key:
      // As a real key would, a pressed key makes the keyboard the device the player uses.
      if (command.down) input.SetLastDevice(InputDevice::Keyboard);
      input.SetKey(command.key, command.down);
      return true;
    case Kind::Tap:
      // A click of the mouse's left button: the pointer and the mouse both see it.
      input.PushPointer({PointerEvent::Kind::Down, command.point, 0});
      input.PushPointer({PointerEvent::Kind::Up, command.point, 0});
      input.SetMousePosition(command.point);
      input.SetMouseButton(MouseButton::Left, true);
      input.SetMouseButton(MouseButton::Left, false);
      return true;
    case Kind::RightTap:
      input.SetMousePosition(command.point);
      input.SetMouseButton(MouseButton::Right, true);
      input.SetMouseButton(MouseButton::Right, false);
      return true;
    case Kind::Type:
      input.AddTypedText(command.name);
      return true;
    case Kind::Click: {
      GameObject* object = GameObject::Find(command.name);
      if (object == nullptr) {
        Fail(command, "click: no active object named '" + command.name + "'");
        return false;
      }
      // Handlers may change the object while it is being clicked: each is checked before its call.
      std::vector<std::pair<Ref<Component>, IPointerClickHandler*>> handlers;
      for (IPointerClickHandler* handler : object->GetComponents<IPointerClickHandler>()) {
        auto* component = dynamic_cast<Component*>(handler);
        if (component != nullptr && component->isActiveAndEnabled()) {
          handlers.emplace_back(Ref<Component>(component), handler);
        }
      }
      if (handlers.empty()) {
        Fail(command,
             "click: object '" + command.name + "' has no enabled component that handles clicks");
        return false;
      }
      const PointerEvent event{PointerEvent::Kind::Up, input.pointerPosition(), 0};
      for (auto& [ref, handler] : handlers) {
        if (ref) handler->OnPointerClick(event);
      }
      return true;
    }
    case Kind::ExpectError:
      expectations_.push_back({command.name, command.line, 0});
      return true;
    case Kind::Log:
      Log::Info(command.name);
      return true;
    case Kind::LogPosition: {
      GameObject* object = GameObject::Find(command.name);
      if (object == nullptr) {
        Fail(command, "log_position: no active object named '" + command.name + "'");
        return false;
      }
      const Vector3 p = object->transform().position();
      Log::Infof("position '{}' {} {} {}", command.name, p.x, p.y, p.z);
      return true;
    }
    case Kind::Quit:
      quit_ = true;
      return true;
    case Kind::Wait:
    case Kind::WaitScene:
    case Kind::WaitObject:
    case Kind::Screenshot:
      break;  // handled by BeforeFrame
  }
  return true;
}

bool ScriptRunner::Finish() {
  ScanLog();
  if (finished_) return !failed_;
  finished_ = true;
  if (!failed_ && !quit_ && next_ < script_.commands.size()) {
    Log::Warning(Where(script_.commands[next_]) +
                 "the run ended before the script got past this line");
  }
  for (const auto& e : expectations_) {
    if (e.matches == 0) {
      Log::Error("script " + script_.file + ":" + std::to_string(e.line) +
                 ": expected an error containing '" + e.text + "', but none was logged");
      failed_ = true;
    }
  }
  return !failed_;
}

}  // namespace zg::engine

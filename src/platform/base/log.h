// The game's log: every line goes to the optional log file and to any LogCapture alive at the
// time; the terminal (stderr) shows the lines from its console level up (warnings and errors
// unless told otherwise). Lines are written as "[debug] text", "[info] text", "[warning] text" or
// "[error] text". Text is always logged verbatim; the *f helpers format first, then log the result.
//
// Debug is for chatter: trace lines a developer reads in the log file. Info is for what a run did
// (scenes loaded, screenshots written).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace zg::engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// Static facade; safe to call from any thread, also during static initialisation and shutdown.
class Log {
 public:
  static void Debug(std::string_view text);
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  template <typename... Args>
  static void Debugf(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Infof(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Warningf(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Errorf(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
  }

  // Appends every following line to `file` (created if missing), flushed per line. An empty path
  // closes the current file. If the file cannot be opened, an error is logged and no file is used.
  static void SetFile(const std::filesystem::path& file);
  // stderr output; on by default.
  static void SetConsole(bool on);
  // The lowest level stderr shows while on; Warning by default. The file and captures get every
  // line whatever this says.
  static void SetConsoleLevel(LogLevel lowest);

  // Errors logged since start or since the last ResetErrorCount().
  static int ErrorCount();
  static void ResetErrorCount();

  // "debug", "info", "warning", "error".
  static std::string LevelName(LogLevel level);
};

// While alive, receives a copy of every line logged on any thread. Used by tests and by tools that
// show the log in game.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  bool Contains(LogLevel level, std::string_view substring) const;
  bool Contains(std::string_view substring) const;  // any level
  int Count(LogLevel level) const;
  void Clear();

 private:
  class Sink;
  std::shared_ptr<Sink> sink_;
};

}  // namespace zg::engine

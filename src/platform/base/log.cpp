#include "platform/base/log.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace zg::engine {

namespace {

constexpr const char* kPattern = "[%l] %v";

spdlog::level::level_enum ToSpdlog(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return spdlog::level::debug;
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
  }
  return spdlog::level::err;
}

LogLevel FromSpdlog(spdlog::level::level_enum level) {
  if (level >= spdlog::level::err) return LogLevel::Error;
  if (level == spdlog::level::warn) return LogLevel::Warning;
  if (level == spdlog::level::info) return LogLevel::Info;
  return LogLevel::Debug;
}

// The text with its control characters written out (\n, \t, \r, \x1b, ...; the C1 controls of
// UTF-8 as \u0080 to \u009f), so that a value taken from a file can neither start a line of its
// own nor send escape sequences to the terminal. nullopt when there is nothing to escape, which
// is nearly always.
std::optional<std::string> Escaped(std::string_view text) {
  const auto control = [&](std::size_t i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7f) return 1;
    if (byte == 0xc2 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9f) return 2;
    }
    return 0;
  };
  std::size_t first = 0;
  while (first < text.size() && control(first) == 0) ++first;
  if (first == text.size()) return std::nullopt;
  std::string out(text.substr(0, first));
  for (std::size_t i = first; i < text.size();) {
    const int width = control(i);
    const auto byte = static_cast<unsigned char>(text[i]);
    if (width == 0) {
      out += text[i];
    } else if (width == 2) {
      out += fmt::format("\\u{:04x}", static_cast<unsigned char>(text[i + 1]));
    } else if (byte == '\n') {
      out += "\\n";
    } else if (byte == '\t') {
      out += "\\t";
    } else if (byte == '\r') {
      out += "\\r";
    } else {
      out += fmt::format("\\x{:02x}", byte);
    }
    i += width == 0 ? 1 : static_cast<std::size_t>(width);
  }
  return out;
}

// One logger for the whole game. It feeds a distributing sink (which has its own mutex, so sinks
// can be added and removed while other threads log): stderr, the optional file, and the captures.
struct LogState {
  std::shared_ptr<spdlog::sinks::dist_sink_mt> outputs =
      std::make_shared<spdlog::sinks::dist_sink_mt>();
  std::shared_ptr<spdlog::sinks::stderr_sink_mt> console =
      std::make_shared<spdlog::sinks::stderr_sink_mt>();
  std::shared_ptr<spdlog::logger> logger = std::make_shared<spdlog::logger>("zg", outputs);
  std::mutex fileMutex;  // guards `file` (opening and swapping it)
  std::shared_ptr<spdlog::sinks::sink> file;
  std::atomic<int> errors{0};
  std::atomic<spdlog::level::level_enum> consoleLevel{spdlog::level::warn};
  std::atomic<bool> consoleOn{true};

  LogState() {
    console->set_pattern(kPattern);
    console->set_level(consoleLevel);
    outputs->add_sink(console);
    logger->set_level(spdlog::level::trace);
    logger->flush_on(spdlog::level::trace);  // every line reaches the file at once
  }
};

// Never destroyed, so objects logging from their own destructors at exit still find a logger.
LogState& State() {
  static LogState* state = new LogState();
  return *state;
}

}  // namespace

class LogCapture::Sink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<LogLine> Lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    lines_.push_back({FromSpdlog(msg.level), std::string(msg.payload.data(), msg.payload.size())});
  }
  void flush_() override {}

 private:
  std::vector<LogLine> lines_;
};

void Log::Debug(std::string_view text) {
  Write(LogLevel::Debug, text);
}
void Log::Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
  Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
  Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  if (level == LogLevel::Error) state.errors.fetch_add(1, std::memory_order_relaxed);
  const std::optional<std::string> escaped = Escaped(text);
  if (escaped) text = *escaped;
  // The string_view overload logs the text as it is; it is never parsed as a format string.
  state.logger->log(ToSpdlog(level), spdlog::string_view_t(text.data(), text.size()));
}

void Log::SetFile(const std::filesystem::path& file) {
  LogState& state = State();
  std::shared_ptr<spdlog::sinks::sink> opened;
  std::string failure;
  if (!file.empty()) {
    try {
      opened = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), false);
      opened->set_pattern(kPattern);
    } catch (const std::exception& e) {
      failure = e.what();
    }
  }
  {
    std::lock_guard lock(state.fileMutex);
    if (state.file) state.outputs->remove_sink(state.file);
    state.file = opened;
    if (opened) state.outputs->add_sink(opened);
  }
  if (!failure.empty()) {
    Errorf("Could not open the log file '{}': {}; logging without a file", file.string(), failure);
  }
}

void Log::SetConsole(bool on) {
  LogState& state = State();
  state.consoleOn = on;
  state.console->set_level(on ? state.consoleLevel.load() : spdlog::level::off);
}

void Log::SetConsoleLevel(LogLevel lowest) {
  LogState& state = State();
  state.consoleLevel = ToSpdlog(lowest);
  if (state.consoleOn) state.console->set_level(state.consoleLevel.load());
}

int Log::ErrorCount() {
  return State().errors.load(std::memory_order_relaxed);
}

void Log::ResetErrorCount() {
  State().errors.store(0, std::memory_order_relaxed);
}

std::string Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "error";
}

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
  State().outputs->add_sink(sink_);
}

LogCapture::~LogCapture() {
  State().outputs->remove_sink(sink_);
}

std::vector<LogLine> LogCapture::Lines() const {
  return sink_->Lines();
}

bool LogCapture::Contains(LogLevel level, std::string_view substring) const {
  for (const LogLine& line : sink_->Lines()) {
    if (line.level == level && line.text.find(substring) != std::string::npos) return true;
  }
  return false;
}

bool LogCapture::Contains(std::string_view substring) const {
  for (const LogLine& line : sink_->Lines()) {
    if (line.text.find(substring) != std::string::npos) return true;
  }
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int count = 0;
  for (const LogLine& line : sink_->Lines()) {
    if (line.level == level) ++count;
  }
  return count;
}

void LogCapture::Clear() {
  sink_->Clear();
}

}  // namespace zg::engine

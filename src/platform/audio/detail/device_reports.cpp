#include "platform/audio/detail/device_reports.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/base/files.h"
#include "platform/base/log.h"

namespace zg::engine::detail {

namespace {

// ALSA's error reports (its handler type, snd_lib_error_handler_t), sent to our log.
extern "C" void AlsaReport(const char* file, int line, const char* function, int err,
                           const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  Log::Debugf("[ALSA] {}:{} ({}) {}{}", file != nullptr ? file : "?", line,
              function != nullptr ? function : "?", text,
              err != 0 ? std::string(": error ") + std::to_string(err) : std::string());
}

// Opening the sound device makes OpenAL, and ALSA under it, report every output they try and
// cannot open: about ten lines on the terminal of a machine without a sound card, before the
// one warning of ours that says the game plays silently. Their reports are kept off the
// terminal: ALSA, which OpenAL loads as a plugin, gets a handler that writes to our log at debug
// level (the log file has the lines), and OpenAL, which reads its log settings once at its first
// call, writes to "openal.log" in the data folder. A developer who sets ALSOFT_LOGLEVEL or
// ALSOFT_LOGFILE gets OpenAL's reports as OpenAL writes them.
}  // namespace

void KeepDeviceReportsOffTheTerminal() {
  static bool done = false;
  if (done) return;
  done = true;
  if (std::getenv("ALSOFT_LOGLEVEL") == nullptr && std::getenv("ALSOFT_LOGFILE") == nullptr) {
    const std::filesystem::path file = DataFolder::File("openal.log");
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    ::setenv("ALSOFT_LOGFILE", file.c_str(), 1);
    Log::Debugf("OpenAL's own reports go to '{}'", file.string());
  }
  using SetHandler = int (*)(void (*)(const char*, int, const char*, int, const char*, ...));
  void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);  // kept loaded for good
  if (alsa == nullptr) return;
  if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler"))) {
    set(AlsaReport);
  }
}

}  // namespace zg::engine::detail

// The application and the device it runs on: quitting, frame rate, language, system information,
// opening web pages, and the quality settings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zg::engine {

enum class SystemLanguage { English, Spanish, Other };
enum class ThreadPriority { Low, BelowNormal, Normal, High };

// Static facade, thread-safe.
class Application {
 public:
  static void Quit();  // asks the main loop to stop at the end of this frame
  static bool IsQuitting();
  static void ResetQuit();  // tests

  // -1 (the default, also for any value <= 0) means the platform default of 60.
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static ThreadPriority backgroundLoadingPriority();  // default Normal
  static void SetBackgroundLoadingPriority(ThreadPriority priority);

  // Accepts locale and tag forms such as "es-ES", "es_ES.UTF-8@euro", "en_US", "fr" and stores them
  // normalised ("es-ES"). "C", "POSIX" and empty mean "en"; anything that is not a language tag is
  // logged as a warning and also falls back to "en".
  static void SetDeviceLanguage(std::string code);
  // The normalised code. Until SetDeviceLanguage is called it comes from the environment: the first
  // entry of LANGUAGE, else LC_ALL, LC_MESSAGES, LANG (the first that is set and not empty).
  static std::string DeviceLanguageCode();
  // From the primary subtag: "es" is Spanish, "en" English, anything else Other.
  static SystemLanguage systemLanguage();

  static std::string operatingSystem();  // e.g. "Linux 6.1.0 x86_64", from uname
  static std::string deviceModel();      // the machine's product name, or "PC" if unknown

  static void SetHeadless(bool headless);
  static bool IsHeadless();

  // Opens a web address in the user's browser. Only well-formed http:// and https:// addresses are
  // accepted (see IsWebAddress); anything else is refused with a warning naming the address. The
  // address is handed to `xdg-open` as one argument through posix_spawnp, never through a shell, so
  // characters such as ; $ ` ' in it are only ever part of the address. Headless, nothing is
  // launched and the address is logged at info level. Returns whether the address was accepted; a
  // launcher that cannot be started is logged as a warning.
  static bool OpenURL(std::string_view url);
  // An http:// or https:// address (scheme in any case), at most 8192 bytes: an optional
  // "user@", a host (labels of letters, digits and hyphens joined by dots, an IPv4 address, or an
  // IPv6 literal in brackets), an optional port 1 to 65535, then a path, query and fragment made of
  // the characters of an address only: no spaces, quotes, backslashes, $ ( ) ` or control
  // characters anywhere, and every % followed by two hexadecimal digits.
  static bool IsWebAddress(std::string_view url);
};

class QualitySettings {
 public:
  // Clamps to 0..5 (a warning if it had to) and logs "Quality level N". The renderer reads the
  // level each frame; applyExpensiveChanges is kept for callers and has no effect of its own yet.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  static int GetQualityLevel();                    // default 0
  static int vSyncCount();                         // default 1
  static void SetVSyncCount(int count);            // clamped to 0..4
  static const std::vector<std::string>& names();  // six names, index 0..5
};

}  // namespace zg::engine

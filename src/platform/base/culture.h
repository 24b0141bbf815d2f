// The culture the game writes numbers, dates and capitals in, and the wall clock.
//
// The culture follows the device language (Application::DeviceLanguageCode()) until SetCulture
// picks one. Dates and times are local times in the culture's general format: its short date
// with a four-digit year, then its time with seconds. ParseDateTime reads exactly that form back
// with the same culture, so a value written in one culture is not read in another.
//
// Local times inside the hour repeated when daylight saving ends read back as the later of the
// two instants (standard time); every other time of day reads back to the same second.
//
// Composite formatting fills "{index[,alignment][:format]}" items, "{{" and "}}" give literal
// braces. Formats: custom number patterns of 0 # . , % ("0", "0.##", "#,##0.00"), and F, N, D,
// G with an optional digit count. Halves round away from zero. Texts ignore the format. A
// pattern that refers to a missing argument or is malformed keeps that part as written and logs
// a warning naming the pattern; it never throws.
//
// All functions are thread-safe.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zg::engine {

class Culture {
 public:
  using Arg = std::variant<std::string, int, float, double>;

  // Local time written with the device culture's general date-and-time format (short date + long
  // time, e.g. en-US "12/22/2026 11:05:03 PM", es-ES "22/12/2026 23:05:03").
  static std::string FormatDateTime(std::chrono::system_clock::time_point t);
  // Reads a text written by FormatDateTime with the same culture; nullopt when it cannot be read.
  static std::optional<std::chrono::system_clock::time_point> ParseDateTime(std::string_view text);
  // Reads a text written by FormatDateTime under the culture `cultureCode` ("es-ES"), whatever
  // the current one is (values saved before the device language changed); nullopt when it cannot
  // be read that way or the code is no language tag.
  static std::optional<std::chrono::system_clock::time_point> ParseDateTime(
      std::string_view text, std::string_view cultureCode);
  static std::string ToUpper(std::string_view text);  // with the culture's casing rules
  // With the casing rules of the given culture ("es", "en-US", "tr"); texts that are not UTF-8
  // keep their readable parts, the rest becomes U+FFFD.
  static std::string ToUpper(std::string_view text, std::string_view cultureCode);
  // "es-ES", "en-US", also "es_ES.UTF-8"; default from Application::DeviceLanguageCode(). An
  // empty code follows the device again; a code that is no language tag is logged as a warning
  // and gives "en-US".
  static void SetCulture(std::string code);
  static std::string code();  // normalised, e.g. "es-ES"
  // The time zone local times are written in: an IANA name such as "Europe/Madrid"; empty means
  // the device's. An unknown name is logged as a warning and leaves the zone as it was.
  static void SetTimeZone(std::string zone);
  // The local time (in the zone above) of an instant, to the second: its date part is the
  // player's calendar day.
  static std::chrono::local_seconds ToLocal(std::chrono::system_clock::time_point t);
  // The instant a local time stands for in that zone (a local time that the zone skips or
  // repeats when its clocks change reads as one of the instants next to it).
  static std::chrono::system_clock::time_point FromLocal(std::chrono::local_seconds t);
  // Composite formatting: "{0}", "{1}", "{0:0}" (number, no decimals), "{0:0.##}" (up to two
  // decimals, culture's decimal mark)
  static std::string Format(std::string_view pattern, const std::vector<Arg>& args);
};

// The date and time the game reads (the energy refill, the dates in the save files, the
// analytics' time stamps): the wall clock, or a simulated one. Headless runs simulate it, so that
// what a run writes does not depend on when it ran or how fast the machine was.
class Clock {
 public:
  static std::chrono::system_clock::time_point Now();
  // A fixed time that Now() returns from then on; nullopt goes back to the system clock.
  static void SetForTests(std::optional<std::chrono::system_clock::time_point> fixed);
  // The simulated clock of a headless run: Now() returns `now` until the next call (the frame
  // loop sets it before every frame: the run's start time plus the frames' fixed time); nullopt
  // goes back to the system clock.
  static void Simulate(std::optional<std::chrono::system_clock::time_point> now);
};

}  // namespace zg::engine

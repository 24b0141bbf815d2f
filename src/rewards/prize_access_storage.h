// The daily-visit streak and the state of each day's prize, kept in the preference store:
// "last_access" (the local date of the last counted visit, written "2027-01-05T00:00:00"),
// "days_access" (the streak: the day number of that visit) and "prize_day_N" (the state of day
// N's prize by name, "UNAVAILABLE" when absent).
//
// Counting a visit: the first visit of a calendar day (the device's local date) adds one day to
// the streak when the last counted visit was yesterday, and starts again at day 1 after a longer
// gap; it makes that day's prize available. Further visits on the same day change nothing. A
// "last_access" that cannot be read as a date counts as a first visit (streak 1), with a warning
// naming the key and the value.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zg::_10_Modules::Prizes {

enum class StatusDailyPrize : std::int32_t {
  TAKEN = 0,
  AVAILABLE = 1,
  UNAVAILABLE = 2,
};

enum class DailyPrizeCardType : std::int32_t {
  OLD = 0,
  NEW = 1,
  UNAVAILABLE = 2,
};

enum class PrizeType : std::int32_t {
  COINS = 0,
  INMORTAL = 1,  // invincibility power-ups
  HEART = 2,     // energy
};

std::string_view ToString(StatusDailyPrize status);

class PrizeAccessStorage {
 public:
  struct Visit {
    int streak = 0;
    bool counted = false;  // the first visit of the day: the streak was written
  };

  // Today's local date.
  static std::chrono::local_days getToday();
  static StatusDailyPrize getStatus(int day);
  static void setStatus(int day, StatusDailyPrize state);
  // Counts today's visit and returns the streak.
  static int GetAccessScore() { return CountVisit().streak; }
  static Visit CountVisit();

  // "2027-01-05T00:00:00" for that date.
  static std::string FormatDate(std::chrono::local_days day);
  // The local date of a stored "last_access": the form FormatDate writes, or a date-time in the
  // culture's own format; nullopt when it is neither.
  static std::optional<std::chrono::local_days> ParseDate(const std::string& text);
};

}  // namespace zg::_10_Modules::Prizes

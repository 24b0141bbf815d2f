#include "rewards/prize_access_storage.h"

#include <fmt/format.h>
#include <cstdio>

#include "common/pref_keys.h"
#include "platform/base/culture.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"

namespace zg::_10_Modules::Prizes {

namespace {

using engine::PlayerPrefs;
using std::chrono::local_days;

}  // namespace

std::string_view ToString(StatusDailyPrize status) {
  switch (status) {
    case StatusDailyPrize::TAKEN:
      return "TAKEN";
    case StatusDailyPrize::AVAILABLE:
      return "AVAILABLE";
    case StatusDailyPrize::UNAVAILABLE:
      return "UNAVAILABLE";
  }
  return "UNAVAILABLE";
}

local_days PrizeAccessStorage::getToday() {
  return std::chrono::floor<std::chrono::days>(engine::Culture::ToLocal(engine::Clock::Now()));
}

StatusDailyPrize PrizeAccessStorage::getStatus(int day) {
  const std::string stored = PlayerPrefs::GetString(PrefKeys::PrizeDayKey(day), "UNAVAILABLE");
  if (stored == "TAKEN") return StatusDailyPrize::TAKEN;
  if (stored == "AVAILABLE") return StatusDailyPrize::AVAILABLE;
  if (stored != "UNAVAILABLE") {
    engine::Log::Warningf(
        "[DailyPrize] The preference '{}' holds '{}', which is no prize state; "
        "the prize counts as unavailable",
        PrefKeys::PrizeDayKey(day), stored);
  }
  return StatusDailyPrize::UNAVAILABLE;
}

void PrizeAccessStorage::setStatus(int day, StatusDailyPrize state) {
  PlayerPrefs::SetString(PrefKeys::PrizeDayKey(day), ToString(state));
}

std::string PrizeAccessStorage::FormatDate(local_days day) {
  const std::chrono::year_month_day date{day};
  return fmt::format("{:04}-{:02}-{:02}T00:00:00", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
}

std::optional<local_days> PrizeAccessStorage::ParseDate(const std::string& text) {
  int year = 0;
  unsigned month = 0;
  unsigned day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  char extra = 0;
  if (std::sscanf(text.c_str(), "%4d-%2u-%2uT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute,
                  &second, &extra) == 6) {
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                           std::chrono::day{day}};
    if (date.ok() && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 &&
        second < 60) {
      return local_days{date};
    }
    return std::nullopt;
  }
  // A date-time written in the culture's own format.
  if (auto instant = engine::Culture::ParseDateTime(text)) {
    return std::chrono::floor<std::chrono::days>(engine::Culture::ToLocal(*instant));
  }
  return std::nullopt;
}

PrizeAccessStorage::Visit PrizeAccessStorage::CountVisit() {
  // 1.
  const local_days today = getToday();
  const local_days yesterday = today - std::chrono::days{1};
  // 2.
  local_days last = yesterday;
  int streak = PlayerPrefs::GetInt(PrefKeys::DAYS_ACCESS, 0);
  if (PlayerPrefs::HasKey(PrefKeys::LAST_ACCESS)) {
    const std::string stored = PlayerPrefs::GetString(PrefKeys::LAST_ACCESS);
    if (auto read = ParseDate(stored)) {
      last = *read;
    } else {
      engine::Log::Warningf(
          "[DailyPrize] The preference '{}' holds '{}', which is not a date; "
          "today counts as a first visit",
          PrefKeys::LAST_ACCESS, stored);
      last = today - std::chrono::days{2};
      streak = 0;
    }
  }
  // 3.
  if (last == today) return {streak, false};
  // 4.
  streak = last == yesterday ? streak + 1 : 1;
  // 5.
  setStatus(streak, StatusDailyPrize::AVAILABLE);
  PlayerPrefs::SetInt(PrefKeys::DAYS_ACCESS, streak);
  PlayerPrefs::SetString(PrefKeys::LAST_ACCESS, FormatDate(today));
  engine::Log::Infof("[DailyPrize] Visit counted: day {} of the streak", streak);
  // 6.
  return {streak, true};
}

}  // namespace zg::_10_Modules::Prizes

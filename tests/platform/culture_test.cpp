// Tests for the culture: date-and-time texts, upper-casing, composite formatting, the clock.
#include "platform/base/culture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/application.h"
#include "platform/base/log.h"

namespace zg::engine {
namespace {

using namespace std::chrono;
using Args = std::vector<Culture::Arg>;

sys_seconds Utc(int y, unsigned m, unsigned d, int h, int min, int s) {
  return sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min} + seconds{s};
}

class CultureTest : public ::testing::Test {
 protected:
  void SetUp() override { Culture::SetTimeZone("Europe/Madrid"); }
  void TearDown() override {
    Culture::SetCulture("");
    Culture::SetTimeZone("");
  }
};

TEST_F(CultureTest, WritesTheGeneralDateAndTimeFormatOfEachCulture) {
  struct Case {
    const char* culture;
    sys_seconds at;
    const char* text;
  };
  const Case cases[] = {
      {"en-US", Utc(2026, 12, 22, 22, 5, 3), "12/22/2026 11:05:03 PM"},
      {"es-ES", Utc(2026, 12, 22, 22, 5, 3), "22/12/2026 23:05:03"},
      {"en-US", Utc(2026, 1, 5, 8, 4, 3), "1/5/2026 9:04:03 AM"},
      {"es-ES", Utc(2026, 1, 5, 8, 4, 3), "5/1/2026 9:04:03"},
      {"de-DE", Utc(2026, 1, 5, 8, 4, 3), "05.01.2026 09:04:03"},  // four-digit year here too
      {"es_ES.UTF-8", Utc(2019, 12, 23, 0, 0, 0), "23/12/2019 1:00:00"},
  };
  for (const Case& c : cases) {
    Culture::SetCulture(c.culture);
    EXPECT_EQ(Culture::FormatDateTime(c.at), c.text) << c.culture;
    EXPECT_EQ(Culture::ParseDateTime(c.text), c.at) << c.culture;
  }
  Culture::SetCulture("es_ES.UTF-8");
  EXPECT_EQ(Culture::code(), "es-ES");
}

// Every quarter hour of the two days the clocks change, in two cultures and two zones: each
// text reads back to the same second, except in the hour repeated in autumn, whose texts
// stand for both passes and read back as the later one.
TEST_F(CultureTest, DateTimeTextsRoundTripAcrossDaylightSavingChanges) {
  struct Zone {
    const char* name;
    sys_seconds spring;  // the day the clocks go forward, from local midnight
    sys_seconds autumn;
    sys_seconds repeatedFrom;  // first pass of the repeated hour, in UTC
  };
  const Zone zones[] = {
      {"Europe/Madrid", Utc(2026, 3, 28, 23, 0, 0), Utc(2026, 10, 24, 22, 0, 0),
       Utc(2026, 10, 25, 0, 0, 0)},
      {"America/New_York", Utc(2026, 3, 8, 5, 0, 0), Utc(2026, 11, 1, 4, 0, 0),
       Utc(2026, 11, 1, 5, 0, 0)},
  };
  for (const Zone& zone : zones) {
    Culture::SetTimeZone(zone.name);
    for (const char* culture : {"en-US", "es-ES"}) {
      Culture::SetCulture(culture);
      for (sys_seconds day : {zone.spring, zone.autumn}) {
        for (seconds offset{0}; offset < hours{25}; offset += minutes{15}) {
          const sys_seconds t = day + offset + seconds{7};
          const std::string text = Culture::FormatDateTime(t + milliseconds{640});
          const bool firstPass = t >= zone.repeatedFrom && t < zone.repeatedFrom + hours{1};
          const sys_seconds expected = firstPass ? t + hours{1} : t;
          EXPECT_EQ(Culture::ParseDateTime(text), expected)
              << zone.name << " " << culture << " " << text;
        }
      }
    }
  }
}

TEST_F(CultureTest, TextsThatAreNotItsDateTimeFormatReadAsNothing) {
  struct Case {
    const char* culture;
    const char* text;
  };
  const Case cases[] = {
      {"en-US", ""},
      {"en-US", "yesterday"},
      {"en-US", "13/45/2026 10:00:00 AM"},
      {"en-US", "2/30/2026 10:00:00 AM"},
      {"en-US", "12/22/2026 11:05:03 PM and more"},
      {"en-US", "12/22/2026"},
      {"en-US", "012/22/2026 11:05:03 PM"},
      {"es-ES", "12/22/2026 11:05:03 PM"},  // written by another culture
      {"es-ES", "29/3/2026 2:30:00"},       // skipped when the clocks went forward
      {"es-ES", "22/12/2026 25:05:03"},
      {"es-ES", "22/12/99999999999 23:05:03"},
  };
  for (const Case& c : cases) {
    Culture::SetCulture(c.culture);
    EXPECT_EQ(Culture::ParseDateTime(c.text), std::nullopt) << c.culture << " " << c.text;
  }
}

TEST_F(CultureTest, UpperCasesWithTheCulturesRules) {
  struct Case {
    const char* culture;
    const char* text;
    const char* upper;
  };
  const Case cases[] = {
      {"es-ES", "¿Estás seguro/a?", "¿ESTÁS SEGURO/A?"},
      {"es", "Imán de huesos ñandú", "IMÁN DE HUESOS ÑANDÚ"},
      {"en-US", "Straße", "STRASSE"},
      {"tr-TR", "istanbul", "İSTANBUL"},
      {"en-US", "istanbul", "ISTANBUL"},
      {"en-US", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Culture::ToUpper(c.text, c.culture), c.upper) << c.culture;
    Culture::SetCulture(c.culture);
    EXPECT_EQ(Culture::ToUpper(c.text), c.upper) << c.culture;
  }
  // Broken UTF-8 does not stop the rest of the text.
  EXPECT_EQ(Culture::ToUpper("ab\xff"
                             "cd",
                             "en"),
            "AB\uFFFD"
            "CD");
}

TEST_F(CultureTest, FillsCompositePatterns) {
  struct Case {
    const char* culture;
    const char* pattern;
    Args args;
    const char* text;
  };
  const Case cases[] = {
      {"en-US", "Wait for {0:0}", {12.5f}, "Wait for 13"},
      {"en-US", "{0:0}|{1:0}|{2:0}", {-2.5, 0.49, 7}, "-3|0|7"},
      {"es-ES", "Esperar por {0:0.##}", {2.675f}, "Esperar por 2,68"},
      {"es-ES", "{0:0.##}|{1:0.##}|{2:0.##}", {3.0, 0.1, 12}, "3|0,1|12"},
      {"en-US", "{0:0.##}", {1234.5678}, "1234.57"},
      {"es-ES", "No tienes suficientes {0}", {std::string("gemas")}, "No tienes suficientes gemas"},
      {"en-US", "{0} Gems", {100}, "100 Gems"},
      {"es-ES", "{0}|{1}|{2}", {1.5f, -0.25, 100000.0}, "1,5|-0,25|100000"},
      {"en-US",
       "{0} {1} {2} {3} {4}",
       {1e15, 123456789012345.0, 1e7f, 0.0001, -0.000012},
       "1E+15 123456789012345 1E+07 0.0001 -1.2E-05"},
      {"en-US", "{1} and {0}, {1}", {std::string("a"), std::string("b")}, "b and a, b"},
      {"en-US", "{{0}} {0}", {1}, "{0} 1"},
      {"en-US", "[{0,4}][{0,-4}][{1,3}]", {7, std::string("ñu")}, "[   7][7   ][ ñu]"},
      {"en-US", "{0:N0} {0:F1} {1:D3}", {1234567.25, 5}, "1,234,567 1234567.3 005"},
      {"es-ES", "{0:N0} {0:F1}", {1234567.25}, "1.234.567 1234567,3"},
      {"en-US", "{0:0.##}", {std::string("text")}, "text"},
      {"en-US", "plain", {}, "plain"},
  };
  for (const Case& c : cases) {
    Culture::SetCulture(c.culture);
    EXPECT_EQ(Culture::Format(c.pattern, c.args), c.text) << c.culture << " " << c.pattern;
  }
}

TEST_F(CultureTest, BadPatternsKeepTheirTextAndAreLogged) {
  struct Case {
    const char* pattern;
    Args args;
    const char* text;
  };
  const Case cases[] = {
      {"{1} Remaining", {3}, "{1} Remaining"},
      {"{0} of {1}", {}, "{0} of {1}"},
      {"Open {0", {1}, "Open {0"},
      {"Close }", {1}, "Close }"},
      {"{x}", {1}, "{x}"},
      {"{0:X4}", {255}, "255"},
  };
  Culture::SetCulture("en-US");
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(Culture::Format(c.pattern, c.args), c.text) << c.pattern;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("\"") + c.pattern + "\"")) << c.pattern;
  }
}

TEST_F(CultureTest, FollowsTheDeviceLanguageUntilSet) {
  Application::SetDeviceLanguage("es-ES");
  EXPECT_EQ(Culture::code(), "es-ES");
  EXPECT_EQ(Culture::Format("{0}", {0.5}), "0,5");
  Culture::SetCulture("en-US");
  Application::SetDeviceLanguage("de-DE");
  EXPECT_EQ(Culture::code(), "en-US");
  Culture::SetCulture("");
  EXPECT_EQ(Culture::code(), "de-DE");
  {
    LogCapture log;
    Culture::SetCulture("not a culture!");
    EXPECT_EQ(Culture::code(), "en-US");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    Culture::SetTimeZone("Mars/Olympus");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Mars/Olympus"));
  }
  Application::SetDeviceLanguage("en-US");
}

TEST_F(CultureTest, UseFromManyThreadsWhileTheCultureChanges) {
  const sys_seconds at = Utc(2026, 12, 22, 22, 5, 3);
  std::atomic<bool> wrong{false};
  std::vector<std::thread> threads;
  threads.reserve(4);
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&] {
      for (int n = 0; n < 200; ++n) {
        const std::string date = Culture::FormatDateTime(at);
        const std::string number = Culture::Format("{0:0.##}", {0.5});
        if (date != "12/22/2026 11:05:03 PM" && date != "22/12/2026 23:05:03") wrong = true;
        if (number != "0.5" && number != "0,5") wrong = true;
        Culture::ParseDateTime(date);
        Culture::ToUpper("¿Estás?");
      }
    });
  }
  for (int n = 0; n < 100; ++n) Culture::SetCulture(n % 2 == 0 ? "es-ES" : "en-US");
  for (auto& t : threads) t.join();
  EXPECT_FALSE(wrong);
}

TEST_F(CultureTest, LocalTimesFollowTheTimeZoneBothWays) {
  const struct {
    const char* zone;
    sys_seconds instant;
    local_seconds local;
  } cases[] = {
      {"UTC", Utc(2027, 1, 5, 23, 30, 0), local_days{2027y / 1 / 5} + 23h + 30min},
      {"Europe/Madrid", Utc(2027, 1, 5, 23, 30, 0), local_days{2027y / 1 / 6} + 30min},  // +1
      {"Europe/Madrid", Utc(2027, 7, 1, 22, 0, 0), local_days{2027y / 7 / 2} + 0h},  // summer: +2
      {"America/Santiago", Utc(2027, 1, 5, 2, 0, 0), local_days{2027y / 1 / 4} + 23h},  // -3
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    Culture::SetTimeZone(c.zone);
    EXPECT_EQ(Culture::ToLocal(c.instant), c.local);
    EXPECT_EQ(Culture::FromLocal(c.local), system_clock::time_point{c.instant});
  }
}

TEST(ClockTest, CanBeFixedForTests) {
  const auto fixed = system_clock::time_point{Utc(2019, 12, 23, 10, 0, 0)};
  Clock::SetForTests(fixed);
  EXPECT_EQ(Clock::Now(), fixed);
  Clock::SetForTests(std::nullopt);
  EXPECT_LT(abs(Clock::Now() - system_clock::now()), seconds{5});
}

}  // namespace
}  // namespace zg::engine

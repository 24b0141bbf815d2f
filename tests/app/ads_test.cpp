// The command line's --ads: the three results are taken, anything else stops the program with
// the set-up status and a message naming the option. And --clock, the start of a headless run's
// simulated clock, and --width / --height, the picture's size.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/services/ad_service.h"

namespace zg::app {
namespace {

using engine::ShowResult;

std::optional<int> Parse(std::vector<std::string> args, Options& options, std::string& error) {
  args.insert(args.begin(), "zoble-gixo");
  std::vector<const char*> argv;
  argv.reserve(args.size());
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out;
  std::ostringstream err;
  auto status = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, out, err);
  error = err.str();
  return status;
}

TEST(CommandLineAds, TheThreeResultsAreTakenAndNoneLeavesTheOverlay) {
  const std::pair<const char*, ShowResult> cases[] = {{"finished", ShowResult::Finished},
                                                      {"skipped", ShowResult::Skipped},
                                                      {"failed", ShowResult::Failed}};
  for (const auto& [text, result] : cases) {
    Options options;
    std::string error;
    EXPECT_EQ(Parse({"--headless", "--ads", text}, options, error), std::nullopt) << error;
    EXPECT_EQ(options.ads, result) << text;
    EXPECT_TRUE(options.headless);
  }
  Options options;
  std::string error;
  EXPECT_EQ(Parse({"--headless"}, options, error), std::nullopt);
  EXPECT_EQ(options.ads, std::nullopt);
}

TEST(CommandLineAds, ABadValueStopsWithTheSetUpStatus) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--ads", "maybe"}, {"--ads", "Finished"}, {"--ads", ""}, {"--ads"}}) {
    Options options;
    std::string error;
    EXPECT_EQ(Parse(args, options, error), kExitSetUp) << args.back();
    EXPECT_NE(error.find("--ads"), std::string::npos) << error;
    EXPECT_EQ(options.ads, std::nullopt);
  }
}

TEST(CommandLinePictureSize, WidthAndHeightSetTheSizeAndBadOnesStop) {
  Options options;
  std::string error;
  EXPECT_EQ(Parse({}, options, error), std::nullopt);
  EXPECT_EQ(options.width, 1280);
  EXPECT_EQ(options.height, 720);
  EXPECT_EQ(Parse({"--headless", "--width", "1080", "--height", "1920"}, options, error),
            std::nullopt)
      << error;
  EXPECT_EQ(options.width, 1080);
  EXPECT_EQ(options.height, 1920);
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--width", "0"}, {"--height", "-720"}, {"--width", "wide"}, {"--height", "99999"}}) {
    Options bad;
    EXPECT_EQ(Parse(args, bad, error), kExitSetUp) << args.back();
    EXPECT_NE(error.find(args.front()), std::string::npos) << error;
  }
}

TEST(CommandLineClock, AUtcOrLocalTimeStartsTheClock) {
  using namespace std::chrono;
  const struct {
    std::vector<std::string> args;
    std::optional<sys_seconds> start;  // nullopt: refused with the set-up status
    bool local = false;                // start is a local time, written as if it were UTC
  } cases[] = {
      {{"--headless", "--clock", "2026-01-01T09:00:00Z"}, sys_seconds{seconds{1767258000}}},
      {{"--headless", "--clock", "2024-02-29T23:59:59Z"}, sys_days{2024y / 2 / 29} + 86399s},
      {{"--headless", "--clock", "2025-02-29T10:00:00Z"}, std::nullopt},  // no such day
      {{"--headless", "--clock", "2026-01-01T24:00:00Z"}, std::nullopt},
      {{"--headless", "--clock", "2026-01-01T09:00:00"}, sys_seconds{seconds{1767258000}}, true},
      {{"--headless", "--clock", "2026-01-01T09:00:00Z+1"}, std::nullopt},
      {{"--headless", "--clock", "2026-01-01T09:00:00+01"}, std::nullopt},
      {{"--headless", "--clock", "tomorrow"}, std::nullopt},
      // A window run's clock starts there too and moves on in real time.
      {{"--clock", "2027-01-05T10:00:00"}, sys_days{2027y / 1 / 5} + 10h, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    Options options;
    std::string error;
    const auto status = Parse(c.args, options, error);
    if (c.start) {
      EXPECT_EQ(status, std::nullopt) << error;
      EXPECT_EQ(options.clockStart, system_clock::time_point{*c.start});
      EXPECT_EQ(options.clockStartIsLocal, c.local);
    } else {
      EXPECT_EQ(status, kExitSetUp);
      EXPECT_NE(error.find("--clock"), std::string::npos) << error;
    }
  }
  Options options;
  std::string error;
  EXPECT_EQ(Parse({"--headless"}, options, error), std::nullopt);
  EXPECT_EQ(options.clockStart, std::nullopt);
}

}  // namespace
}  // namespace zg::app

// The command line, read with CLI11.
//
// GCC's -Wnull-dereference reports a possible null pointer inside libstdc++'s string moves as
// CLI11 inlines them (CLI::detail::split); the path it names cannot be taken. The pragma comes
// before every include because the warning is placed at the library's lines, and this file holds
// nothing but the option table, so none of the game's own code is excused by it.
#pragma GCC diagnostic ignored "-Wnull-dereference"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/app.h"

namespace zg::app {

namespace {

constexpr std::int64_t kMaxFrames = 1'000'000'000;
constexpr int kMaxPictureSide = 8192;

// "2026-01-01T09:00:00Z" (UTC) or "2026-01-01T09:00:00" (a local time, returned as if it were
// UTC, with isLocal set), to the second; nullopt for anything else.
std::optional<std::chrono::system_clock::time_point> ParseClockTime(const std::string& text,
                                                                    bool& isLocal) {
  int year = 0;
  unsigned month = 0;
  unsigned day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  char zone = 0;
  char extra = 0;
  const int read = std::sscanf(text.c_str(), "%4d-%2u-%2uT%2d:%2d:%2d%c%c", &year, &month, &day,
                               &hour, &minute, &second, &zone, &extra);
  if ((read != 6 && read != 7) || (read == 7 && zone != 'Z')) return std::nullopt;
  isLocal = read == 6;
  const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                         std::chrono::day{day}};
  if (!date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
      second > 59) {
    return std::nullopt;
  }
  return std::chrono::sys_days{date} + std::chrono::hours{hour} + std::chrono::minutes{minute} +
         std::chrono::seconds{second};
}

}  // namespace

std::optional<int> ParseCommandLine(int argc, const char* const* argv, Options& options,
                                    std::ostream& out, std::ostream& err) {
  CLI::App cli{"Zoble Gixo: a dog runs, jumps, barks, digs and sniffs through hand-made levels.",
               "zoble-gixo"};
  std::string dataDir;
  std::string assetsDir;
  std::string logFile;
  std::string scriptFile;
  std::string screenshotFile;
  std::string remoteSettingsFile;
  std::string ads;
  std::string purchases;
  std::string clock;
  cli.add_option("--data-dir", dataDir,
                 "Folder for preferences and saves (default $XDG_DATA_HOME/zoble-gixo)")
      ->type_name("DIR");
  cli.add_flag("--headless", options.headless,
               "No window and no audio device; every frame advances 1/30 s, as fast as it can");
  cli.add_option("--renderer", options.renderer,
                 "The window's renderer (default: accelerated unless the only one is a software "
                 "GL, then software)")
      ->type_name("software|accelerated")
      ->check(CLI::IsMember({"software", "accelerated"}));
  cli.add_option("--frames", options.frames, "Stop after N frames")
      ->type_name("N")
      ->check(CLI::Range(std::int64_t{0}, kMaxFrames));
  cli.add_option("--width", options.width,
                 "Width of the window, or of the headless picture, in pixels (default 1280)")
      ->type_name("PIXELS")
      ->check(CLI::Range(16, kMaxPictureSide));
  cli.add_option("--height", options.height,
                 "Height of the window, or of the headless picture, in pixels (default 720)")
      ->type_name("PIXELS")
      ->check(CLI::Range(16, kMaxPictureSide));
  cli.add_option("--script", scriptFile, "Scripted input (see docs/input-scripts.md)")
      ->type_name("FILE");
  cli.add_option("--log-file", logFile, "Write every log line, with its level, to FILE")
      ->type_name("FILE");
  cli.add_flag("-v,--verbose", options.verbose,
               "The terminal shows info lines too (twice: debug lines as well); without it only "
               "warnings and errors. --log-file always gets every line");
  cli.add_option("--scene", options.scene,
                 "Development: open this scene after start-up (see --list-scenes)")
      ->type_name("NAME");
  cli.add_option("--lang", options.lang,
                 "Device language the game sees, e.g. es-ES (default from the environment)")
      ->type_name("CODE");
  cli.add_option("--screenshot", screenshotFile, "Write a PNG of the last frame at exit")
      ->type_name("FILE");
  cli.add_option("--assets", assetsDir, "The assets folder")
      ->type_name("DIR")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--remote-settings", remoteSettingsFile,
                 "Remote settings file (default remote_settings.json in the data folder)")
      ->type_name("FILE");
  cli.add_option("--ads", ads,
                 "Answer every rewarded video with this result, without the test video")
      ->type_name("finished|skipped|failed")
      ->check(CLI::IsMember({"finished", "skipped", "failed"}));
  cli.add_option("--purchases", purchases,
                 "Answer every purchase of a market pack with this result, without the test "
                 "confirmation")
      ->type_name("approved|declined|failed")
      ->check(CLI::IsMember({"approved", "declined", "failed"}));
  cli.add_option("--clock", clock,
                 "The date and time the game's clock starts at: a local time of the device "
                 "(2027-01-05T10:00:00) or, ending in Z, UTC; headless runs (default "
                 "2026-01-01T09:00:00Z) move it on 1/30 s a frame, window runs in real time")
      ->type_name("YYYY-MM-DDTHH:MM:SS[Z]");
  cli.add_flag("--list-scenes", options.listScenes, "Print the scenes --scene accepts and exit");
  std::vector<std::string> levelPicture;
  cli.add_option("--level-picture", levelPicture,
                 "Draw the whole level SCENE into the PNG file OUT (pick-ups, hazards, respawn "
                 "points and a scale in units) and exit")
      ->type_name("SCENE OUT.png")
      ->expected(2);
  cli.add_option("--picture-scale", options.levelPictureScale,
                 "Pixels a unit of the level picture (default 24)")
      ->type_name("PIXELS")
      ->check(CLI::Range(4, 64));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int status = cli.exit(e, out, err);
    return status == 0 ? kExitOk : kExitSetUp;
  }
  if (levelPicture.size() == 2) {
    options.levelPictureScene = levelPicture[0];
    options.levelPictureFile = levelPicture[1];
  }
  options.dataDir = dataDir;
  options.assetsDir = assetsDir;
  options.logFile = logFile;
  options.scriptFile = scriptFile;
  options.screenshotFile = screenshotFile;
  options.remoteSettingsFile = remoteSettingsFile;
  if (!ads.empty()) options.ads = engine::ParseShowResult(ads);
  if (!purchases.empty()) options.purchases = engine::ParsePurchaseResult(purchases);
  if (!clock.empty()) {
    options.clockStart = ParseClockTime(clock, options.clockStartIsLocal);
    if (!options.clockStart) {
      err << "--clock: expected a local time such as 2027-01-05T10:00:00, or a UTC time such as "
             "2026-01-01T09:00:00Z: "
          << clock << '\n';
      return kExitSetUp;
    }
  }
  if (!options.screenshotFile.empty()) {
    std::string extension = options.screenshotFile.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension != ".png") {
      err << "--screenshot: the file must end in .png: " << screenshotFile << '\n';
      return kExitSetUp;
    }
  }
  return std::nullopt;
}

}  // namespace zg::app

// The executable's front: the command line, setting the run up, the frame loop with a window or
// headless, and the exit status.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/services/ad_service.h"
#include "platform/services/store_service.h"

namespace zg::app {

struct Options {
  std::filesystem::path dataDir;    // empty: the default data folder
  std::filesystem::path assetsDir;  // empty: found by Assets
  std::filesystem::path logFile;
  std::filesystem::path scriptFile;
  std::filesystem::path screenshotFile;
  std::filesystem::path remoteSettingsFile;  // empty: remote_settings.json in the data folder
  std::string scene;                         // development: opened instead of the start-up choice
  std::string lang;                          // empty: from the environment
  std::int64_t frames = -1;                  // -1: no limit
  int width = 1280;                          // the window's (or headless picture's) size
  int height = 720;
  int verbose = 0;  // the terminal shows warnings and errors; 1 adds info lines, 2 debug lines
  bool headless = false;
  // Window runs: "software", "accelerated" or empty (an accelerated renderer unless it is a
  // software GL).
  std::string renderer;
  bool listScenes = false;
  // When the game's clock starts (--clock): a UTC instant, or a local time of the device's time
  // zone (clockStartIsLocal: the instant is the local time read as UTC, converted at start).
  // nullopt: headless runs start at kHeadlessClockStart, window runs read the system clock.
  std::optional<std::chrono::system_clock::time_point> clockStart;
  bool clockStartIsLocal = false;

  // Fixes the result of every rewarded video (no overlay); nullopt: the test overlay decides.
  std::optional<engine::ShowResult> ads;
  // Fixes the result of every purchase of a pack (no confirmation); nullopt: the confirmation
  // decides.
  std::optional<engine::PurchaseResult> purchases;

  // --level-picture: draw this scene into levelPictureFile and exit (nothing is played).
  std::string levelPictureScene;
  std::filesystem::path levelPictureFile;
  int levelPictureScale = 24;  // pixels a unit
};

// A headless run's simulated clock starts here unless --clock says otherwise: 2026-01-01
// 09:00:00 UTC.
inline constexpr std::chrono::sys_seconds kHeadlessClockStart{std::chrono::seconds{1767258000}};
// The seed of a headless run's random numbers.
inline constexpr std::uint32_t kHeadlessRandomSeed = 20260101;

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitRunFailed = 1;  // an unexpected error, a script failure or timeout
inline constexpr int kExitSetUp = 2;      // a bad command line, script or start-up content

// Parses the command line into `options`. Returns the exit status when the program should stop
// here (--help, or a bad option, with the message written to `out` or `err`), else nullopt.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, Options& options,
                                    std::ostream& out, std::ostream& err);

// Sets the run up, runs it and returns the exit status. Prints the closing line
// "Ran N frames; ended in scene 'NAME'" to `out` once the frame loop has run.
int Run(const Options& options, std::ostream& out);

// main(): parse, then run.
int Main(int argc, const char* const* argv);

}  // namespace zg::app

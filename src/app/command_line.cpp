// The command line, read with CLI11.
//
// GCC's -Wnull-dereference reports a possible null pointer inside libstdc++'s string moves as
// CLI11 inlines them (CLI::detail::split); the path it names cannot be taken. The pragma comes
// before every include because the warning is placed at the library's lines, and this file holds
// nothing but the option table, so none of the game's own code is excused by it.
#pragma GCC diagnostic ignored "-Wnull-dereference"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

#include "app/app.h"

namespace zg::app {

namespace {
constexpr std::int64_t kMaxFrames = 1'000'000'000;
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
  cli.add_option("--data-dir", dataDir,
                 "Folder for preferences and saves (default $XDG_DATA_HOME/zoble-gixo)")
      ->type_name("DIR");
  cli.add_flag("--headless", options.headless,
               "No window and no audio device; every frame advances 1/30 s, as fast as it can");
  cli.add_option("--frames", options.frames, "Stop after N frames")
      ->type_name("N")
      ->check(CLI::Range(std::int64_t{0}, kMaxFrames));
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
  cli.add_flag("--list-scenes", options.listScenes, "Print the scenes --scene accepts and exit");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int status = cli.exit(e, out, err);
    return status == 0 ? kExitOk : kExitSetUp;
  }
  options.dataDir = dataDir;
  options.assetsDir = assetsDir;
  options.logFile = logFile;
  options.scriptFile = scriptFile;
  options.screenshotFile = screenshotFile;
  options.remoteSettingsFile = remoteSettingsFile;
  if (!ads.empty()) options.ads = engine::ParseShowResult(ads);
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

#include "app/app.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <iostream>
#include <memory>
#include <optional>
#include <ratio>
#include <vector>

#include "app/level_picture.h"
#include "platform/audio/audio_system.h"
#include "platform/base/application.h"
#include "platform/base/culture.h"
#include "platform/base/files.h"
#include "platform/base/frame_loop.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/base/random.h"
#include "platform/base/threads.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/desktop_input.h"
#include "platform/input/input_script.h"
#include "platform/rendering/display.h"
#include "platform/services/ad_service.h"
#include "platform/services/remote_settings.h"
#include "platform/services/store_service.h"
#include "shell/game_manager.h"

namespace zg::app {

namespace {

using engine::Log;

// A headless frame: 1/30 s, for the engine and for the simulated clock.
using HeadlessFrames = std::chrono::duration<std::int64_t, std::ratio<1, 30>>;
constexpr float kHeadlessFrameSeconds = std::chrono::duration<float>(HeadlessFrames{1}).count();
constexpr int kDefaultFrameRate = 60;
constexpr const char* kStartScene = "Start";

volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void OnInterrupt(int /*signal*/) {
  g_interrupted = 1;
}

// Ctrl+C or a termination request ends the loop cleanly, so the data and the log are closed
// properly; a second one stops the program at once.
class InterruptGuard {
 public:
  InterruptGuard() {
    g_interrupted = 0;
    previousInt_ = std::signal(SIGINT, OnInterrupt);
    previousTerm_ = std::signal(SIGTERM, OnInterrupt);
  }
  ~InterruptGuard() {
    std::signal(SIGINT, previousInt_);
    std::signal(SIGTERM, previousTerm_);
  }
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;
  static bool Interrupted() {
    if (g_interrupted == 0) return false;
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    return true;
  }

 private:
  using Handler = void (*)(int);
  Handler previousInt_;
  Handler previousTerm_;
};

int ListScenes(std::ostream& out) {
  engine::Engine engine;
  std::vector<std::string> names = engine::SceneManager::AvailableScenes();
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  for (const auto& name : names) out << name << '\n';
  out.flush();
  return kExitOk;
}

// The game may change its frame rate while it runs, so the period is read every frame.
std::chrono::nanoseconds FramePeriod() {
  const int fps = engine::Application::targetFrameRate() > 0
                      ? engine::Application::targetFrameRate()
                      : kDefaultFrameRate;
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::duration<double>(1.0 / static_cast<double>(fps)));
}

using FrameClock = std::chrono::steady_clock;

// A run of the game, from its first frame to its end.
struct RunState {
  Options options;
  std::ostream* out = nullptr;
  std::unique_ptr<engine::ScriptRunner> runner;
  std::unique_ptr<engine::Engine> engine;
  std::shared_ptr<engine::Display> display;
  engine::InputBindings bindings;
  std::shared_ptr<engine::DesktopInput> devices;
  std::optional<InterruptGuard> interrupts;
  std::chrono::system_clock::time_point clockStart;
  bool windowClock = false;
  FrameClock::time_point runStart;
  FrameClock::time_point lastStart;
  std::int64_t ran = 0;
  int exitCode = kExitOk;

  // One pass of the frame loop; false when the run ends.
  bool Frame() {
    using namespace engine;
    const bool limited = options.frames >= 0;
    if (limited && ran >= options.frames) return false;
    if (InterruptGuard::Interrupted()) {
      Log::Info("Interrupted: ending the run");
      return false;
    }
    if (devices) devices->Poll(engine->input());
    if (Application::IsQuitting()) return false;
    if (runner) {
      const ScriptRunner::Step step = runner->BeforeFrame(*engine);
      if (step == ScriptRunner::Step::Quit || step == ScriptRunner::Step::Failed) return false;
      // A headless run with nothing left to script and no frame limit would never end.
      if (step == ScriptRunner::Step::Finished && options.headless && !limited) return false;
    }
    float delta = kHeadlessFrameSeconds;
    if (options.headless) {
      Clock::Simulate(clockStart + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                       HeadlessFrames{ran + 1}));
    } else {
      const auto start = FrameClock::now();
      delta = std::chrono::duration<float>(start - lastStart).count();
      lastStart = start;
      if (windowClock) {
        Clock::Simulate(
            clockStart +
            std::chrono::duration_cast<std::chrono::system_clock::duration>(start - runStart));
      }
    }
    engine->Frame(delta);
    ++ran;
    return !Application::IsQuitting();
  }

  // Closing: the screenshot, the closing line, the scenes shut down; the exit code.
  int Close() {
    using namespace engine;
    WorkerThreads::JoinAll();
    const bool scriptOk = runner ? runner->Finish() : true;
    const int excused = runner ? runner->excusedErrors() : 0;
    if (!options.screenshotFile.empty()) display->SaveScreenshot(options.screenshotFile);
    // activeScene() would make an untitled scene when none is loaded.
    const std::string sceneName = engine->scenes().empty() ? "" : engine->activeScene()->name();
    *out << "Ran " << ran << " frames; ended in scene '" << sceneName << "'" << std::endl;

    // Shutting the scenes down runs OnDisable and OnDestroy; what they log still counts.
    runner.reset();
    display.reset();
    devices.reset();
    engine.reset();
    interrupts.reset();
    WorkerThreads::JoinAll();

    const int unexpected = Log::ErrorCount() - excused;
    if (!scriptOk || unexpected > 0) {
      Log::Warningf("The run failed: {} unexpected error(s){}", std::max(0, unexpected),
                    scriptOk ? "" : ", and the script did not finish well");
      return kExitRunFailed;
    }
    return kExitOk;
  }
};

}  // namespace

int Run(const Options& options, std::ostream& out) {
  using namespace engine;
  if (!options.assetsDir.empty()) Assets::SetRoot(options.assetsDir);
  if (options.listScenes) return ListScenes(out);
  if (!options.levelPictureScene.empty()) {
    return DrawLevelPicture(options.levelPictureScene, options.levelPictureFile,
                            options.levelPictureScale, out);
  }

  // Set-up, in this order: the terminal's log level, data folder, log file, language, headless,
  // preferences.
  Log::SetConsoleLevel(options.verbose >= 2   ? LogLevel::Debug
                       : options.verbose == 1 ? LogLevel::Info
                                              : LogLevel::Warning);
  if (!options.dataDir.empty()) DataFolder::Set(options.dataDir);
  if (!options.logFile.empty()) Log::SetFile(options.logFile);
  // Before anything is saved: what an interrupted save of an earlier run left behind.
  RemoveStaleWriteTemporaries(DataFolder::Get());
  if (!options.lang.empty()) Application::SetDeviceLanguage(options.lang);
  Application::SetHeadless(options.headless);
  // A headless run repeats frame for frame: its frames advance a fixed time, background work is
  // finished where it is asked for, the clock is simulated and the random numbers are seeded.
  auto clockStart = options.clockStart.value_or(kHeadlessClockStart);
  if (options.clockStart && options.clockStartIsLocal) {
    clockStart = Culture::FromLocal(std::chrono::local_seconds(
        std::chrono::floor<std::chrono::seconds>(options.clockStart->time_since_epoch())));
  }
  // A window run with --clock starts its clock there and moves it on in real time.
  const bool windowClock = !options.headless && options.clockStart.has_value();
  if (windowClock) Clock::Simulate(clockStart);
  if (options.headless) {
    WorkerThreads::SetWaiting(true);
    Clock::Simulate(clockStart);
    Random::Seed(kHeadlessRandomSeed);
  }
  if (!options.remoteSettingsFile.empty()) RemoteSettings::SetFile(options.remoteSettingsFile);
  AdService::SetFixedResult(options.ads);
  engine::StoreService::SetFixedResult(options.purchases);

  // The script is read before anything runs: a bad line stops the run before the first frame.
  // Everything the run keeps until its end lives here: in the browser the frame loop outlives
  // this function.
  auto run = std::make_shared<RunState>();
  run->options = options;
  run->out = &out;
  run->clockStart = clockStart;
  run->windowClock = windowClock;
  std::unique_ptr<ScriptRunner>& runner = run->runner;
  if (!options.scriptFile.empty()) {
    std::vector<std::string> errors;
    auto script = LoadInputScript(options.scriptFile, errors);
    if (!script) {
      for (const auto& e : errors) Log::Error(e);
      return kExitSetUp;
    }
    runner = std::make_unique<ScriptRunner>(std::move(*script));
  }

  PlayerPrefs::LoadDefault();

  run->engine = std::make_unique<Engine>();
  Engine& engine = *run->engine;
  DisplayOptions displayOptions;
  displayOptions.headless = options.headless;
  displayOptions.width = options.width;
  displayOptions.height = options.height;
  displayOptions.keepLastFrame = !options.screenshotFile.empty();
  if (options.renderer == "software") {
    displayOptions.renderer = DisplayOptions::RendererChoice::Software;
  } else if (options.renderer == "accelerated") {
    displayOptions.renderer = DisplayOptions::RendererChoice::Accelerated;
  }
  run->display = Display::Open(engine, displayOptions);
  if (!run->display) return kExitSetUp;
  engine.AddSystem(run->display);
  // Hints name the keys and buttons of these bindings, in window and headless runs alike.
  run->bindings = LoadBindings(DefaultBindingsFile());
  PublishControlNames(run->bindings, engine.input());
  if (!options.headless) {
    // With a window the game is heard.
    AudioSystem::SetDefaultOutput(AudioOutput::Device);
    run->devices = std::make_shared<DesktopInput>(run->bindings, run->display.get());
    engine.AddSystem(run->devices);
  } else {
    // Headless runs keep every source's state (what plays, where it is) without mixing the
    // sound nobody hears: the mix was most of an undrawn frame. Tests that measure the mix make
    // their own loopback system.
    AudioSystem::SetDefaultOutput(AudioOutput::None);
  }
  if (runner) {
    Display* display = run->display.get();
    runner->set_screenshotHandler(
        [display](const std::filesystem::path& file) { display->RequestScreenshot(file); });
  }

  if (!options.scene.empty()) {
    if (!SceneManager::Exists(options.scene)) {
      Log::Errorf("There is no scene '{}' (--list-scenes shows them)", options.scene);
      return kExitSetUp;
    }
    _02_Scripts::GameManager::GameManager::SetDevelopmentScene(options.scene);
  }

  if (!SceneManager::LoadSceneAsync(kStartScene)) {
    Log::Errorf("The start scene '{}' is missing: there is no {}", kStartScene,
                Assets::SceneFile(kStartScene).string());
    return kExitSetUp;
  }

  // The frame loop.
  run->interrupts.emplace();
  run->runStart = FrameClock::now();
  run->lastStart = run->runStart - FramePeriod();
  FrameLoop loop;
  loop.frame = [run] { return run->Frame(); };
  // The game may change its frame rate while it runs, so the period is read every frame.
  if (!options.headless) loop.period = [] { return FramePeriod(); };
  loop.done = [run] { run->exitCode = run->Close(); };
  RunFrameLoop(loop);
  return run->exitCode;
}

int Main(int argc, const char* const* argv) {
  Options options;
  if (auto status = ParseCommandLine(argc, argv, options, std::cout, std::cerr)) return *status;
  return Run(options, std::cout);
}

}  // namespace zg::app

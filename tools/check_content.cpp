// Loads every scene and instantiates every object template headless, runs each scene for a few
// frames, and reports every error. Exit code 1 when anything failed.
//
//   check_content [--assets DIR] [--frames N] [--allow TEXT]...
//
// --allow names an error text that a scene is known to log while the game's later parts are
// still missing; such lines are reported but do not fail the check.
#include <unistd.h>
#include <algorithm>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/event_manager.h"
#include "common/global_settings.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/base/threads.h"
#include "platform/core/engine.h"
#include "platform/core/scene_loader.h"

using namespace zg::engine;

int main(int argc, char** argv) {
  int frames = 10;
  std::vector<std::string> allowed;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--assets" && i + 1 < argc) {
      Assets::SetRoot(argv[++i]);
    } else if (arg == "--frames" && i + 1 < argc) {
      frames = std::stoi(argv[++i]);
    } else if (arg == "--allow" && i + 1 < argc) {
      allowed.emplace_back(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: check_content [--assets DIR] [--frames N] [--allow TEXT]...\n");
      return 2;
    }
  }
  Log::SetConsole(false);
  // One folder per run, so checks running side by side do not clear each other's data.
  const auto data =
      std::filesystem::temp_directory_path() / ("zg-check-content-" + std::to_string(::getpid()));
  int failures = 0;
  auto report = [&](const std::string& what, const LogCapture& capture) {
    for (const auto& line : capture.Lines()) {
      if (line.level != LogLevel::Error) continue;
      bool ok = false;
      for (const auto& a : allowed) ok = ok || line.text.find(a) != std::string::npos;
      std::printf("%s %s: %s\n", ok ? "allowed" : "ERROR", what.c_str(), line.text.c_str());
      if (!ok) ++failures;
    }
  };

  // Every scene the game opens by a fixed name must have its file: a missing one would leave the
  // player behind a closed curtain or an endless loading screen. (Level scenes of the world
  // table may be missing: the home refuses them with a notice.)
  using zg::_02_Scripts::GameManager::GlobalSettings;
  const std::vector<std::string> sceneFiles = Assets::SceneFileNames();
  for (const std::string& needed :
       {std::string("Start"), GlobalSettings::MAIN_SCENE, GlobalSettings::COUNTRY_HOME_SCENE,
        GlobalSettings::RUNNER_SCENE, GlobalSettings::INTRODUCTION_LEVEL_SCENE,
        std::string("WorldMap")}) {
    if (std::find(sceneFiles.begin(), sceneFiles.end(), needed) == sceneFiles.end()) {
      std::printf("ERROR scene %s: the game loads it, but there is no scenes/%s.json\n",
                  needed.c_str(), needed.c_str());
      ++failures;
    }
  }

  for (const auto& name : sceneFiles) {
    std::filesystem::remove_all(data);
    DataFolder::Set(data);
    PlayerPrefs::LoadDefault();
    LogCapture capture;
    {
      Engine engine;
      engine.drawingEnabled = false;
      // In the game the start scene's game manager sets the event bus up before any other scene
      // opens; scenes and templates register their language listeners on it.
      zg::EventManager::Initialize();
      auto op = SceneManager::LoadSceneAsync(name);
      for (int f = 0; f < frames; ++f) engine.Frame(1.0f / 30.0f);
      if (!op || op->failed()) Log::Error("scene '" + name + "' did not load");
      WorkerThreads::JoinAll();
      zg::EventManager::Clear();
    }
    report("scene " + name, capture);
    std::printf("checked scene %s\n", name.c_str());
  }
  for (const auto& name : Assets::TemplateFileNames()) {
    LogCapture capture;
    {
      Engine engine;
      engine.drawingEnabled = false;
      zg::EventManager::Initialize();
      if (Instantiate(TemplateRef{name}) == nullptr) {
        Log::Error("template '" + name + "' could not be made");
      }
      for (int f = 0; f < frames; ++f) engine.Frame(1.0f / 30.0f);
      WorkerThreads::JoinAll();
      zg::EventManager::Clear();
    }
    report("template " + name, capture);
    std::printf("checked template %s\n", name.c_str());
  }
  std::filesystem::remove_all(data);
  std::printf("%s\n", failures == 0 ? "content OK" : "content has errors");
  return failures == 0 ? 0 : 1;
}

// Loads every scene and instantiates every object template headless, runs each scene for a few
// frames, and reports every error. Exit code 1 when anything failed.
//
//   check_content [--assets DIR] [--frames N] [--allow TEXT]...
//   check_content [--assets DIR] --list-names FILE...
//
// --allow names an error text that a scene is known to log while the game's later parts are
// still missing; such lines are reported but do not fail the check.
//
// --list-names checks nothing: it lists where the scene and template files given give a layer
// or an enumeration value by its number, with the name that may stand there instead, one line
// each: FILE <tab> PATH <tab> NAME, where PATH is the JSON path of the number (["objects", 3,
// "components", 0, "fields", "eventName"]). scripts/name-content applies the list to the files,
// keeping their layout.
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
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/layer_names.h"
#include "platform/core/scene_loader.h"

using namespace zg::engine;

namespace {

// Where original holds a number that written (the same value read and written back by names)
// holds as a name.
void Diff(const Json& original, const Json& written, const Json& path, const std::string& file) {
  if (original.is_number_integer() && written.is_string()) {
    std::printf("%s\t%s\t%s\n", file.c_str(), path.dump().c_str(),
                written.get<std::string>().c_str());
    return;
  }
  if (original.is_object() && written.is_object()) {
    for (auto it = original.begin(); it != original.end(); ++it) {
      if (!written.contains(it.key())) continue;
      Json p = path;
      p.push_back(it.key());
      Diff(*it, written[it.key()], p, file);
    }
  } else if (original.is_array() && written.is_array()) {
    for (std::size_t i = 0; i < original.size() && i < written.size(); ++i) {
      Json p = path;
      p.push_back(i);
      Diff(original[i], written[i], p, file);
    }
  }
}

// --list-names: the numbers of the files that have names.
int ListNames(const std::vector<std::string>& files) {
  Log::SetConsole(false);
  Engine engine;
  engine.drawingEnabled = false;
  int failures = 0;
  for (const std::string& file : files) {
    std::string error;
    const auto json = Assets::ReadJsonFile(file, error);
    if (!json || !json->contains("objects") || !(*json)["objects"].is_array()) {
      std::fprintf(stderr, "%s: %s\n", file.c_str(), json ? "no list \"objects\"" : error.c_str());
      ++failures;
      continue;
    }
    const Json& objects = (*json)["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const Json& entry = objects[i];
      if (!entry.is_object()) continue;
      const Json at = Json::array({"objects", i});
      if (auto layer = entry.find("layer"); layer != entry.end() && layer->is_number_integer()) {
        const std::string_view name = LayerNames::Of(layer->get<int>());
        if (!name.empty()) {
          Json p = at;
          p.push_back("layer");
          std::printf("%s\t%s\t%s\n", file.c_str(), p.dump().c_str(), std::string(name).c_str());
        }
      }
      auto components = entry.find("components");
      if (components == entry.end() || !components->is_array()) continue;
      for (std::size_t c = 0; c < components->size(); ++c) {
        const Json& ce = (*components)[c];
        if (!ce.is_object() || !ce.contains("type") || !ce["type"].is_string() ||
            !ce.contains("fields")) {
          continue;
        }
        const ComponentType* type = ComponentRegistry::Find(ce["type"].get<std::string>());
        if (type == nullptr || !type->create) continue;
        std::unique_ptr<Component> component = type->create();
        std::vector<std::string> ignored;
        type->read(*component, ce["fields"], ReadOptions{}, ignored);
        ReadOptions named;
        named.enumNames = true;
        Json written;
        type->write(*component, written, named);
        Json p = at;
        p.push_back("components");
        p.push_back(c);
        p.push_back("fields");
        Diff(ce["fields"], written, p, file);
      }
    }
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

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
    } else if (arg == "--list-names") {
      return ListNames(std::vector<std::string>(argv + i + 1, argv + argc));
    } else {
      std::fprintf(stderr,
                   "usage: check_content [--assets DIR] [--frames N] [--allow TEXT]...\n"
                   "       check_content [--assets DIR] --list-names FILE...\n");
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

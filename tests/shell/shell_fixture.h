// A fresh engine per test with its own data folder and preference file, the device language
// set, and the scenes the game manager opens registered by code so loads can complete. Each
// registered scene holds one object named after it and counts how often it was built.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "common/event_manager.h"
#include "platform/base/application.h"
#include "platform/base/files.h"
#include "platform/base/prefs.h"
#include "platform/base/threads.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/services/analytics.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "shell/ui_manager.h"
#include "support/temp_data_folder.h"

namespace zg::testing {

using _02_Scripts::GameManager::GameManager;
using _02_Scripts::GameManager::SoundManager;
using _02_Scripts::GameManager::UIManager;
using _02_Scripts::General::Gamestate;
using _02_Scripts::General::ModeGame;

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override { Boot(); }
  void TearDown() override { Shutdown(); }

  // A clean run: new engine, empty preferences, device language as given.
  void Boot(const std::string& deviceLanguage = "en-US") {
    folder_.emplace("shell");
    dir = folder_->path();
    engine::Application::SetDeviceLanguage(deviceLanguage);
    engine::Application::ResetQuit();
    engine = std::make_unique<engine::Engine>();
    builds.clear();
    for (const char* name :
         {"Tutorial", "MainLoop", "country", "RunnerTest", "WorldMap", "Level"}) {
      engine::SceneManager::RegisterScene(name, [this, name](engine::Scene& scene) {
        ++builds[name];
        engine::GameObject::Create(name, scene);
      });
    }
  }

  void Shutdown() {
    engine::WorkerThreads::JoinAll();
    engine.reset();
    engine::WorkerThreads::JoinAll();
    engine::Analytics::Shutdown();
    EventManager::Clear();
    GameManager::SetDevelopmentScene("");
    engine::Application::ResetQuit();
    folder_.reset();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Frame(1.0f / 30.0f);
  }

  // Frames with the worker threads joined between them, long enough for a curtain, a load and
  // the curtain again (each fade of the curtain takes 0.35 s, 11 frames).
  void Settle(int frames = 30) {
    for (int i = 0; i < frames; ++i) {
      engine::WorkerThreads::JoinAll();
      Step();
    }
  }

  // The start scene made by code: the game manager with its system objects, then the sound
  // manager, as the start scene file orders them. Runs the start-up frame only.
  GameManager* Start() {
    auto* gmObject = engine::GameObject::Create("GameManager");
    gm = gmObject->AddComponent<GameManager>();
    gm->SystemPrefabs = {engine::TemplateRef{"UIManager"}, engine::TemplateRef{"ScoreManager"}};
    gm->loadingScreen = engine::TemplateRef{"LoadingScreen"};
    engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    Step();
    return gm;
  }

  // Start-up through to the first scene.
  GameManager* StartAndSettle() {
    Start();
    Settle();
    return gm;
  }

  std::string ActiveScene() const { return engine::SceneManager::GetActiveScene()->name(); }

  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> engine;
  std::map<std::string, int> builds;
  GameManager* gm = nullptr;

 private:
  std::optional<TempDataFolder> folder_;
};

}  // namespace zg::testing

// A real level opened for a benchmark the way a headless run with --scene opens it: the start
// scene with the game manager, the sound manager, the shared screens and the score manager, the
// data folder initialised (a scratch folder of the process's own, removed at the end), then
// the level behind the curtain. Step() runs one engine frame of 1/30 s; the dog is held running
// right from the start.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "platform/base/application.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/base/threads.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/rendering/display.h"
#include "player/player_behaviour.h"
#include "shell/game_manager.h"

namespace zg::bench {

inline constexpr float kFrame = 1.0f / 30.0f;

class LevelRun {
 public:
 public:
  // name: the benchmark's name, for its scratch data folder; level: the level's scene.
  LevelRun(const std::string& name, std::string level, bool drawn, int width = 1280,
           int height = 720)
      : level_(std::move(level)) {
    engine::Log::SetConsole(false);
    dir_ = std::filesystem::temp_directory_path() /
           ("zg-" + name + "-" + std::to_string(::getpid()) + (drawn ? "-drawn" : ""));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::DataFolder::Set(dir_);
    engine::PlayerPrefs::Load(dir_ / "prefs.json");
    engine::Application::SetHeadless(true);
    engine_ = std::make_unique<engine::Engine>();
    engine::DisplayOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    options.keepLastFrame = drawn;  // headless, this draws every frame
    display_ = engine::Display::Open(*engine_, options);
    if (display_) engine_->AddSystem(display_);
    _02_Scripts::GameManager::GameManager::SetDevelopmentScene(level_);
    engine::SceneManager::LoadSceneAsync("Start");
    // Start-up, the data folder's first files, the curtain and the level's load.
    for (int i = 0; i < 300 && !InLevel(); ++i) Step();
    for (int i = 0; i < 30; ++i) Step();
    dog_ = _02_Scripts::Player::PlayerBehaviour::Instance();
    if (dog_ != nullptr) start_ = dog_->transform().position();
    engine_->input().SetAxis("Horizontal", 1.0f);
  }
  ~LevelRun() {
    engine::WorkerThreads::JoinAll();
    engine_.reset();
    display_.reset();
    engine::WorkerThreads::JoinAll();
    _02_Scripts::GameManager::GameManager::SetDevelopmentScene("");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  bool ready() const { return InLevel() && dog_ != nullptr; }
  float dogX() const { return dog_->transform().position().x; }
  float startX() const { return start_.x; }

  void Step() {
    engine_->Frame(kFrame);
    if (engine::WorkerThreads::Running() > 0) engine::WorkerThreads::JoinAll();
  }

  // Back to the start, at rest; done between measured frames.
  void Restart() {
    if (auto* body = dog_->GetComponent<engine::Rigidbody>()) body->set_velocity({0, 0, 0});
    dog_->transform().set_position(start_);
  }

 private:
  bool InLevel() const {
    for (const auto& scene : engine_->scenes()) {
      if (scene && scene->name() == level_) return true;
    }
    return false;
  }

  std::string level_;
  std::filesystem::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  std::shared_ptr<engine::Display> display_;
  _02_Scripts::Player::PlayerBehaviour* dog_ = nullptr;
  engine::Vector3 start_{0.0f};
};

}  // namespace zg::bench

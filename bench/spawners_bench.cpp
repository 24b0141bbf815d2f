// The cost of one headless frame of a level-sized scene full of movers and spawners: the
// busiest Brazil level (Brazil_Pre_03, opened as a --scene start opens it, with the dog running
// right) with 30 crate drops (each handing out its pooled crates every 1.2 s from three spawn
// points six units up; the crates fall, break into a heap of planks and go back to their pool)
// and 20 rage birds in flight (slowed down so that all twenty stay on their curves while the
// frames are measured), placed from x 30 on, beyond the stretch the dog runs. Each iteration is
// one engine frame of 1/30 s, not drawn. The scene first runs for six seconds so that the pools
// are cycling. The variants {spawners, birds} measure each part on its own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "enemies/rage_bird_behaviour.h"
#include "environment/spawners/spawner.h"
#include "platform/base/application.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/base/threads.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"
#include "platform/physics/rigidbody.h"
#include "platform/rendering/display.h"
#include "player/player_behaviour.h"
#include "shell/game_manager.h"

namespace zg {
namespace {

constexpr char kLevel[] = "Brazil_Pre_03";
constexpr float kFrame = 1.0f / 30.0f;
// 4 s of running (18 units: the bone rows, the gems and the letter G before the first snapping
// plant, which would stop the dog at 20.7), then back to the start.
constexpr int kFramesPerLap = 120;

class LevelRun {
 public:
  explicit LevelRun(bool drawn) {
    engine::Log::SetConsole(false);
    dir_ = std::filesystem::temp_directory_path() /
           ("zg-spawners-bench-" + std::to_string(::getpid()) + (drawn ? "-drawn" : ""));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::DataFolder::Set(dir_);
    engine::PlayerPrefs::Load(dir_ / "prefs.json");
    engine::Application::SetHeadless(true);
    engine_ = std::make_unique<engine::Engine>();
    engine::DisplayOptions options;
    options.headless = true;
    options.keepLastFrame = drawn;  // headless, this draws every frame
    display_ = engine::Display::Open(*engine_, options);
    if (display_) engine_->AddSystem(display_);
    _02_Scripts::GameManager::GameManager::SetDevelopmentScene(kLevel);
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
      if (scene && scene->name() == kLevel) return true;
    }
    return false;
  }

  std::filesystem::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  std::shared_ptr<engine::Display> display_;
  _02_Scripts::Player::PlayerBehaviour* dog_ = nullptr;
  engine::Vector3 start_{0.0f};
};

// Beyond the dog's lap, so that no crate or bird knocks it out: a game over would stop time
// and the frames would measure a paused level.
constexpr float kFirstX = 30.0f;

// Places `spawners` crate drops and `birds` rage birds along the level; false when a template
// cannot be made.
bool AddMoversAndSpawners(int spawners, int birdCount,
                          std::vector<engine::Ref<_02_Scripts::Enemies::RageBirdBehaviour>>& birds,
                          std::vector<engine::Ref<_02_Scripts::Environment::Spawner>>& drops) {
  for (int i = 0; i < spawners; ++i) {
    const engine::Vector3 at{kFirstX + 4.0f * static_cast<float>(i), 6.0f, 0.0f};
    engine::GameObject* object =
        engine::Instantiate(engine::TemplateRef{"CrateDrop"}, at, engine::IdentityRotation());
    auto* drop =
        object != nullptr ? object->GetComponent<_02_Scripts::Environment::Spawner>() : nullptr;
    if (drop == nullptr) return false;
    drops.emplace_back(drop);
  }
  for (int i = 0; i < birdCount; ++i) {
    const engine::Vector3 at{kFirstX + 6.0f * static_cast<float>(i), 0.0f, 0.0f};
    engine::GameObject* object =
        engine::Instantiate(engine::TemplateRef{"RageBird"}, at, engine::IdentityRotation());
    auto* bird = object != nullptr ? object->GetComponent<_02_Scripts::Enemies::RageBirdBehaviour>()
                                   : nullptr;
    if (bird == nullptr) return false;
    bird->birdSpeed = 0.001f;  // a thousand seconds on the approach
    bird->triggered = true;
    birds.emplace_back(bird);
  }
  return true;
}

void BM_LevelFrameWithMoversAndSpawners(benchmark::State& state) {
  LevelRun run(false);
  if (!run.ready()) {
    state.SkipWithError("the level did not open");
    return;
  }
  std::vector<engine::Ref<_02_Scripts::Enemies::RageBirdBehaviour>> birds;
  std::vector<engine::Ref<_02_Scripts::Environment::Spawner>> drops;
  const auto spawners = static_cast<int>(state.range(0));
  const auto birdCount = static_cast<int>(state.range(1));
  if (!AddMoversAndSpawners(spawners, birdCount, birds, drops)) {
    state.SkipWithError("the movers and spawners could not be placed");
    return;
  }
  for (int i = 0; i < 180; ++i) run.Step();
  int frame = 0;
  for (auto _ : state) {
    run.Step();
    if (++frame % kFramesPerLap == 0) {
      state.PauseTiming();
      run.Restart();
      state.ResumeTiming();
    }
  }
  if (engine::Time::timeScale() != 1.0f) state.SkipWithError("the play was paused");
  int flying = 0;
  for (const auto& bird : birds) flying += bird && !bird->animationEnd ? 1 : 0;
  if (flying != birdCount) state.SkipWithError("the birds did not all stay in flight");
  int spawned = 0;
  for (const auto& drop : drops) spawned += drop ? drop->spawned() : 0;
  // Six seconds of warming up at one crate per 1.2 s: three or more from each drop.
  if (spawners > 0 && spawned < spawners * 3) state.SkipWithError("the crate drops did not spawn");
  state.counters["birds"] = static_cast<double>(flying);
  state.counters["crates"] = static_cast<double>(spawned);
  state.SetItemsProcessed(state.iterations());
}
// {spawners, birds}: the full set, then each part alone and the level without them.
BENCHMARK(BM_LevelFrameWithMoversAndSpawners)
    ->Args({30, 20})
    ->Args({30, 0})
    ->Args({0, 20})
    ->Args({0, 0})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
}  // namespace zg

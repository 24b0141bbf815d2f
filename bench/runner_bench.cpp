// The runner's costs. Section placement once the pool is full: the eight real section templates
// in a pool behind a generator with the default ring, entered in order until the pool stopped
// growing; each iteration is one entry (a section switched off, another taken from the pool,
// rolled and aligned). The pool's size is reported, and a run that makes a section fails. One
// runner frame: the scene RunnerTest opened as a headless --scene run opens it, the dog running
// by itself; a hit's continue screen is answered at once, so every measured frame is running.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/application.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/base/threads.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "runner/runner_event_manager.h"
#include "runner/runner_level_controller.h"
#include "runner/runner_level_creator.h"
#include "runner/section_pool.h"
#include "shell/game_manager.h"

namespace zg {
namespace {

using _02_Scripts::Runner::RunnerEventManager;
using _02_Scripts::Runner::RunnerLevelController;
using _02_Scripts::Runner::RunnerLevelCreator;
using _02_Scripts::Runner::SectionPool;

constexpr float kFrame = 1.0f / 30.0f;

void BM_SectionPlacementPoolFull(benchmark::State& state) {
  engine::Log::SetConsole(false);
  auto engine = std::make_unique<engine::Engine>();
  auto* root = engine::GameObject::Create("Runner");
  auto* pool = root->AddComponent<SectionPool>();
  for (const char* name : {"RunnerSection_Meadow", "RunnerSection_Gap", "RunnerSection_Logs",
                           "RunnerSection_Ledges", "RunnerSection_Water", "RunnerSection_BoneArcs",
                           "RunnerSection_Steps", "RunnerSection_DoubleGap"}) {
    pool->prefabs.push_back(engine::TemplateRef{name});
  }
  auto* creator = root->AddComponent<RunnerLevelCreator>();
  creator->sectionPool = pool;
  engine->Frame(kFrame);
  engine->Frame(kFrame);
  int entry = 0;
  for (; entry < 3 * creator->maxSections; ++entry) {
    creator->CheckSectionStatus(entry % creator->maxSections);
    engine->Frame(kFrame);
  }
  const std::size_t full = pool->availableChunks.size();
  for (auto _ : state) {
    creator->CheckSectionStatus(entry % creator->maxSections);
    ++entry;
  }
  if (pool->availableChunks.size() != full) state.SkipWithError("the pool made a section");
  state.counters["sections"] = static_cast<double>(pool->availableChunks.size());
  engine.reset();
  RunnerEventManager::Clear();
}
BENCHMARK(BM_SectionPlacementPoolFull)->Unit(benchmark::kMicrosecond);

void BM_RunnerFrame(benchmark::State& state) {
  engine::Log::SetConsole(false);
  const auto dir =
      std::filesystem::temp_directory_path() / ("zg-runner-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::DataFolder::Set(dir);
  engine::PlayerPrefs::Load(dir / "prefs.json");
  engine::Application::SetHeadless(true);
  {
    auto engine = std::make_unique<engine::Engine>();
    _02_Scripts::GameManager::GameManager::SetDevelopmentScene("RunnerTest");
    engine::SceneManager::LoadSceneAsync("Start");
    auto inRunner = [] {
      const engine::Scene* scene = engine::SceneManager::GetActiveScene();
      return scene != nullptr && scene->name() == "RunnerTest";
    };
    for (int i = 0; i < 300 && !inRunner(); ++i) {
      engine::WorkerThreads::JoinAll();
      engine->Frame(kFrame);
    }
    for (int i = 0; i < 30; ++i) engine->Frame(kFrame);
    engine::GameObject* runner = engine::GameObject::Find("Runner");
    auto* controller = runner != nullptr ? runner->GetComponent<RunnerLevelController>() : nullptr;
    if (controller == nullptr) {
      state.SkipWithError("no runner controller");
    } else {
      for (auto _ : state) {
        engine->Frame(kFrame);
        if (controller->gamePaused) controller->ContinueRun();
      }
    }
    engine::WorkerThreads::JoinAll();
  }
  engine::WorkerThreads::JoinAll();
  _02_Scripts::GameManager::GameManager::SetDevelopmentScene("");
  RunnerEventManager::Clear();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_RunnerFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zg

// The cost of one headless frame of a level-sized scene full of movers and spawners: the
// busiest Brazil level (Brazil_Pre_03, opened as a --scene start opens it, with the dog running
// right) with 30 crate drops (each handing out its pooled crates every 1.2 s from three spawn
// points six units up; the crates fall, break into a heap of planks and go back to their pool)
// and 20 rage birds in flight (slowed down so that all twenty stay on their curves while the
// frames are measured), placed from x 30 on, beyond the stretch the dog runs. Each iteration is
// one engine frame of 1/30 s, not drawn. The scene first runs for six seconds so that the pools
// are cycling. The variants {spawners, birds} measure each part on its own.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "enemies/rage_bird_behaviour.h"
#include "environment/spawners/spawner.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "platform/physics/rigidbody.h"
#include "player/player_behaviour.h"
#include "support/level_run.h"

namespace zg {
namespace {

constexpr char kLevel[] = "Brazil_Pre_03";
// 4 s of running (18 units: the bone rows, the gems and the letter G before the first snapping
// plant, which would stop the dog at 20.7), then back to the start.
constexpr int kFramesPerLap = 120;

using bench::LevelRun;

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
  LevelRun run("spawners-bench", kLevel, false);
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

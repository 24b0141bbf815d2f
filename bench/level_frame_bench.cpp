// The cost of one frame of a real level while the dog runs: Brazil_Pre_03 (the busiest of the
// Brazil levels: enemies, a bone chain, a dig spot, pits, three balloons, about 120 bones) is
// opened the way a headless run with --scene opens it: the start scene with the game manager,
// the sound manager, the shared screens and the score manager, the data folder initialised,
// then the level behind the curtain. The dog is then held running right (the input axis
// "Horizontal" at 1) and each iteration is one engine frame of 1/30 s. The dog is put back at
// its start every four seconds so that every measured frame is a frame of running, not of
// pushing against the first enemy. The bones it took on the first lap stay taken.
//
// Two variants: without drawing (as headless runs and the scripted e2e runs have it: nothing is
// drawn unless a screenshot is asked for) and drawn by the software renderer into the 1280 x 720
// off-screen picture, which bounds what drawing adds on the slowest path we have.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/camera/camera_rig.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/rendering/render_system.h"
#include "player/player_behaviour.h"
#include "support/level_run.h"

namespace zg {
namespace {

constexpr char kLevel[] = "Brazil_Pre_03";
// 4 s of running (18 units: the bone rows, the gems and the letter G before the first snapping
// plant, which would stop the dog at 20.7), then back to the start.
constexpr int kFramesPerLap = 120;

using bench::LevelRun;

void RunFrames(benchmark::State& state, bool drawn, int width = 1280, int height = 720,
               bool closed = false) {
  LevelRun run("level-bench", kLevel, drawn, width, height);
  if (!run.ready()) {
    state.SkipWithError("the level did not open");
    return;
  }
  if (closed) {
    // The camera's screen transition closed over the running level (as before a scene change).
    auto* rig = engine::CameraRig::Instance();
    if (rig == nullptr) {
      state.SkipWithError("the level has no camera rig");
      return;
    }
    rig->TransitionExit();
  }
  // One untimed stretch first: the dog must really run, or the frames would measure a dog
  // standing at its start.
  for (int i = 0; i < 60; ++i) run.Step();
  if (run.dogX() < run.startX() + 5.0f) {
    state.SkipWithError("the dog does not run");
    return;
  }
  run.Restart();
  int frame = 0;
  for (auto _ : state) {
    run.Step();
    if (++frame % kFramesPerLap == 0) {
      state.PauseTiming();
      run.Restart();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
  if (drawn) {
    const auto& stats = engine::WorldRenderer::Get().lastFrame();
    state.counters["renderers"] = stats.renderers;
    state.counters["triangles"] = stats.triangles;
    state.counters["copies"] = stats.copies;
    state.counters["covered"] = stats.covered ? 1 : 0;
    state.counters["cache_MiB"] = static_cast<double>(stats.cacheBytes) / (1 << 20);
  }
}

void BM_LevelFrameDogRunning(benchmark::State& state) {
  RunFrames(state, false);
}
BENCHMARK(BM_LevelFrameDogRunning)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_LevelFrameDogRunningDrawn(benchmark::State& state) {
  RunFrames(state, true);
}
BENCHMARK(BM_LevelFrameDogRunningDrawn)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_LevelFrameDogRunningDrawn1080p(benchmark::State& state) {
  RunFrames(state, true, 1920, 1080);
}
BENCHMARK(BM_LevelFrameDogRunningDrawn1080p)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Drawn while the screen transition has closed over the level: only the cover is drawn.
void BM_LevelFrameDogRunningDrawnClosed(benchmark::State& state) {
  RunFrames(state, true, 1280, 720, true);
}
BENCHMARK(BM_LevelFrameDogRunningDrawnClosed)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace zg

// Cost of the camera's picture effect on a 1280×720 frame.
//
// BM_ProcessFrame times the pixel work alone (contrast, saturation and vignette on a picture in
// memory). BM_DrawFrameWithEffect times whole headless frames of a small scene with the effect
// on (the read-back from SDL's software renderer, the processing and the copy back included) and
// BM_DrawFrameWithoutEffect the same frames with the effect disabled, so the difference is what
// the effect adds to a frame. Medians over all timed runs are reported as counters, in
// milliseconds. At 30 frames a second a frame may take 33 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/rendering/camera.h"
#include "platform/rendering/display.h"
#include "platform/rendering/image_enhancement.h"
#include "platform/rendering/renderer.h"
#include "support/picture.h"

namespace zg::engine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

double Median(std::vector<double>& samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

void BM_ProcessFrame(benchmark::State& state) {
  Log::SetConsole(false);
  Engine engine;
  auto* effect = GameObject::Create("Main Camera")->AddComponent<ImageEnhancement>();
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
  std::mt19937 rng(7);
  for (auto& p : pixels) p = static_cast<std::uint8_t>(rng());
  effect->Process(pixels.data(), kWidth, kHeight, kWidth * 4);  // tables made once
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = Clock::now();
    effect->Process(pixels.data(), kWidth, kHeight, kWidth * 4);
    benchmark::DoNotOptimize(pixels.data());
    samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  state.counters["median_ms"] = Median(samples);
}
BENCHMARK(BM_ProcessFrame)->Unit(benchmark::kMillisecond);

void DrawFrames(benchmark::State& state, bool withEffect) {
  Log::SetConsole(false);
  Engine engine;
  GameObject* eye = bench::OpenPicture(state, engine, 9.0f, kWidth, kHeight);
  if (eye == nullptr) return;
  eye->AddComponent<ImageEnhancement>()->set_enabled(withEffect);
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> x(-16.0f, 16.0f);
  std::uniform_real_distribution<float> y(-9.0f, 9.0f);
  std::uniform_real_distribution<float> channel(0.2f, 1.0f);
  for (int i = 0; i < 200; ++i) {
    GameObject* go = GameObject::Create("Shape");
    go->transform().set_position({x(rng), y(rng), 0});
    auto* r = go->AddComponent<BoxRenderer>();
    r->size = {1.5f, 1.0f, 0.5f};
    r->set_sharedMaterial(MakeMaterial({channel(rng), channel(rng), channel(rng), 1.0f}));
  }
  for (int i = 0; i < 5; ++i) engine.Frame(1.0f / 30.0f);
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = Clock::now();
    engine.Frame(1.0f / 30.0f);
    samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  state.counters["median_ms"] = Median(samples);
}

void BM_DrawFrameWithEffect(benchmark::State& state) {
  DrawFrames(state, true);
}
BENCHMARK(BM_DrawFrameWithEffect)->Unit(benchmark::kMillisecond);

void BM_DrawFrameWithoutEffect(benchmark::State& state) {
  DrawFrames(state, false);
}
BENCHMARK(BM_DrawFrameWithoutEffect)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zg::engine

// Cost of drawing one 1280×720 frame with SDL's software renderer (the headless picture, and
// the slowest renderer the game may meet): 1,500 shapes of every kind in random rotations,
// textured ground, a few sprites and world texts, and 200 live particles. Each frame is timed
// whole (the display's clear, the world pass, the hand-over of the picture); the median and the
// 95th percentile over all timed frames are reported as counters, in milliseconds. At 30 frames
// a second a frame may take 33 ms.
//
// The scene is built by a list of parts, so the interface's canvas can join it as one more.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/rendering/camera.h"
#include "platform/rendering/display.h"
#include "platform/rendering/particles.h"
#include "platform/rendering/render_system.h"
#include "platform/rendering/renderer.h"
#include "platform/rendering/text_mesh.h"
#include "support/picture.h"

namespace zg::engine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kViewHalfHeight = 9.0f;  // 40 pixels a unit
constexpr float kViewHalfWidth = 16.0f;

void AddShapes(std::mt19937& rng) {
  std::uniform_real_distribution<float> x(-kViewHalfWidth, kViewHalfWidth);
  std::uniform_real_distribution<float> y(-kViewHalfHeight, kViewHalfHeight);
  std::uniform_real_distribution<float> angle(0.0f, 360.0f);
  std::uniform_real_distribution<float> size(0.3f, 1.2f);
  std::uniform_real_distribution<float> channel(0.2f, 1.0f);
  for (int i = 0; i < 1500; ++i) {
    GameObject* go = GameObject::Create("Shape");
    go->transform().set_position({x(rng), y(rng), static_cast<float>(i % 7)});
    go->transform().set_rotation(EulerDegrees({angle(rng) * 0.2f, angle(rng) * 0.2f, angle(rng)}));
    const float s = size(rng);
    Renderer* r = nullptr;
    switch (i % 4) {
      case 0:
        r = go->AddComponent<BoxRenderer>();
        static_cast<BoxRenderer*>(r)->size = {s, s * 0.7f, 0.5f};
        break;
      case 1:
        r = go->AddComponent<SphereRenderer>();
        static_cast<SphereRenderer*>(r)->radius = s * 0.5f;
        break;
      case 2:
        r = go->AddComponent<CapsuleRenderer>();
        static_cast<CapsuleRenderer*>(r)->radius = s * 0.25f;
        static_cast<CapsuleRenderer*>(r)->height = s * 1.2f;
        break;
      default:
        r = go->AddComponent<PolygonRenderer>();
        static_cast<PolygonRenderer*>(r)->points = {
            {-s, -s * 0.5f}, {s, -s * 0.5f}, {s * 0.6f, s * 0.5f}, {0, 0}, {-s * 0.6f, s * 0.5f}};
        break;
    }
    r->set_sharedMaterial(MakeMaterial({channel(rng), channel(rng), channel(rng), 1.0f}));
    r->sortingOrder = i % 3;
  }
}

void AddGroundSpritesAndText(std::mt19937&) {
  GameObject* ground = GameObject::Create("Ground");
  ground->transform().set_position({0, -8, 10});
  auto* strip = ground->AddComponent<BoxRenderer>();
  strip->size = {40, 2, 1};
  strip->material().texture = "Grass";
  strip->material().textureScale = {20, 1};
  strip->set_sortingLayerName("Background");
  for (int i = 0; i < 10; ++i) {
    GameObject* bone = GameObject::Create("Bone");
    bone->transform().set_position({-14.0f + 3.0f * static_cast<float>(i), 6, 0});
    bone->transform().set_rotation(EulerDegrees({0, 0, 15.0f * static_cast<float>(i)}));
    bone->AddComponent<SpriteRenderer>()->sprite = "Bone";
  }
  for (int i = 0; i < 3; ++i) {
    GameObject* label = GameObject::Create("Label");
    label->transform().set_position({-8.0f + 8.0f * static_cast<float>(i), 7.5f, 0});
    auto* t = label->AddComponent<TextMesh>();
    t->text = "¡Año de la Ñandú!";
    t->size = 0.8f;
  }
}

void AddParticles(std::mt19937&) {
  GameObject* go = GameObject::Create("Sparks");
  go->SetActive(false);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->seed = 11;
  ps->maxParticles = 200;
  ps->emissionRate = 400;
  ps->startLifetime = 3;
  ps->startSpeed = 4;
  ps->startSpeedVariation = 0.8f;
  ps->startSize = 0.3f;
  ps->colorOverLifetime = true;
  ps->gravityModifier = 0.2f;
  go->SetActive(true);
}

// Runs one frame for each iteration and returns each frame's time in milliseconds, sorted.
std::vector<double> TimedFrames(benchmark::State& state, Engine& engine) {
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = Clock::now();
    engine.Frame(1.0f / 30.0f);
    samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(samples.begin(), samples.end());
  return samples;
}

void BM_DrawFrameOf1500ShapesAnd200Particles(benchmark::State& state) {
  Log::SetConsole(false);
  Engine engine;
  if (bench::OpenPicture(state, engine, kViewHalfHeight) == nullptr) return;

  std::mt19937 rng(1234);
  const std::vector<std::function<void(std::mt19937&)>> parts = {AddShapes, AddGroundSpritesAndText,
                                                                 AddParticles};
  for (const auto& part : parts) part(rng);
  for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 30.0f);  // particles up to their cap

  const std::vector<double> samples = TimedFrames(state, engine);
  const auto& stats = WorldRenderer::Get().lastFrame();
  state.counters["median_ms"] = samples[samples.size() / 2];
  state.counters["p95_ms"] = samples[std::min(samples.size() - 1, samples.size() * 95 / 100)];
  state.counters["renderers"] = stats.renderers;
  state.counters["triangles"] = stats.triangles;
  state.counters["batches"] = stats.batches;
}
BENCHMARK(BM_DrawFrameOf1500ShapesAnd200Particles)->Unit(benchmark::kMillisecond);

// A level's worth of pictures: 4,800 upright sprites of six kinds (some mirrored) all on the
// 1280×720 picture at the level camera's 72 pixels a unit, over a textured ground. "renderers"
// counts those drawn, "hidden" those left out behind opaque pictures in front.
void BM_DrawFrameOf4800Sprites(benchmark::State& state) {
  Log::SetConsole(false);
  Engine engine;
  if (bench::OpenPicture(state, engine, 5.0f) == nullptr) return;  // 72 pixels a unit
  GameObject* ground = GameObject::Create("Ground");
  ground->transform().set_position({0, -4, 10});
  auto* strip = ground->AddComponent<BoxRenderer>();
  strip->size = {20, 2, 1};
  strip->material().texture = "Grass";
  strip->material().textureScale = {10, 1};
  strip->set_sortingLayerName("Background");
  const char* kinds[] = {"Bone", "Cloud", "Crate", "Gem", "Boulder", "Dog"};
  std::mt19937 rng(99);
  std::uniform_real_distribution<float> x(-8.5f, 8.5f);
  std::uniform_real_distribution<float> y(-4.8f, 4.8f);
  for (int i = 0; i < 4800; ++i) {
    GameObject* go = GameObject::Create("Thing");
    go->transform().set_position({x(rng), y(rng), static_cast<float>(i % 5)});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = kinds[i % 6];
    r->flipX = i % 7 == 0;
  }
  for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 30.0f);

  const std::vector<double> samples = TimedFrames(state, engine);
  const auto& stats = WorldRenderer::Get().lastFrame();
  state.counters["median_ms"] = samples[samples.size() / 2];
  state.counters["renderers"] = stats.renderers;
  state.counters["hidden"] = stats.hidden;
  state.counters["cache_MiB"] = static_cast<double>(stats.cacheBytes) / (1 << 20);
}
BENCHMARK(BM_DrawFrameOf4800Sprites)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zg::engine

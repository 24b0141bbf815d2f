// Audio costs: making every clip of the game from its definition (start-up), and one frame of
// the audio system with 32 sources playing (state, OpenAL updates and the mix itself).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/base/log.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"

namespace zg::engine {
namespace {

void BM_SynthesiseAllClips(benchmark::State& state) {
  Log::SetConsole(false);
  const auto names = AudioClip::DefinitionNames();
  double seconds = 0.0;
  for (auto _ : state) {
    seconds = 0.0;
    for (const auto& name : names) {
      auto clip = AudioClip::FromFile(Assets::Root() / "sounds" / (name + ".json"), name);
      auto samples = clip->Samples();
      seconds += clip->length();
      benchmark::DoNotOptimize(samples);
    }
  }
  state.counters["clips"] = static_cast<double>(names.size());
  state.counters["audio_s"] = seconds;
}
BENCHMARK(BM_SynthesiseAllClips)->Unit(benchmark::kMillisecond);

// Arg 0: OpenAL's loopback output mixes for real; 1: no OpenAL, the playing state alone.
void BM_AudioFrame32Sources(benchmark::State& state) {
  Log::SetConsole(false);
  Engine engine;
  auto system = std::make_shared<AudioSystem>(state.range(0) == 0 ? AudioOutput::Loopback
                                                                  : AudioOutput::None);
  engine.AddSystem(system);
  const std::vector<std::string> clips = {"MusicMenu", "bark", "coin",     "Whoosh",
                                          "WaterWalk", "dig",  "runStep1", "BirdWings"};
  for (int i = 0; i < 32; ++i) {
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->clip = AudioClip::Load(clips[static_cast<std::size_t>(i) % clips.size()]);
    s->loop = true;
    s->output = i % 2 == 0 ? "Effects" : "Interface";
    s->volume = 0.5f;
    s->pitch = 0.8f + 0.02f * static_cast<float>(i);
    s->Play();
  }
  system->Step(1.0f / 30.0f);
  for (auto _ : state) system->Step(1.0f / 30.0f);
  state.counters["voices"] = static_cast<double>(system->activeVoices());
}
BENCHMARK(BM_AudioFrame32Sources)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zg::engine

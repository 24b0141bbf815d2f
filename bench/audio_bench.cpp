// Audio costs: making every clip of the game from its definition, streaming the music as it
// plays, and one frame of the audio system with 32 sources playing (state, OpenAL updates, the
// music streams of 4 of them and the mix itself).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/synth.h"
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

// One second of every piece of music, made as it plays: streamed a queue buffer at a time, on
// from where the last iteration stopped (and round its loop).
void BM_StreamOneSecondOfEachMusic(benchmark::State& state) {
  Log::SetConsole(false);
  std::vector<std::unique_ptr<SynthStream>> streams;
  for (const auto& name : AudioClip::DefinitionNames()) {
    if (name.rfind("Music", 0) == 0) streams.push_back(AudioClip::Load(name)->OpenStream());
  }
  std::vector<std::int16_t> buffer(4096);
  for (auto _ : state) {
    for (auto& stream : streams) {
      std::size_t left = AudioClip::kFrequency;
      while (left > 0) left -= stream->Read(buffer.data(), std::min(left, buffer.size()), true);
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["music"] = static_cast<double>(streams.size());
}
BENCHMARK(BM_StreamOneSecondOfEachMusic)->Unit(benchmark::kMillisecond);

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

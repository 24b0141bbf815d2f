// AudioSystem: the engine system that plays AudioSources through OpenAL Soft.
//
// Where the sound goes:
//   Device   — the default output device (the windowed game). If none opens, or the run is
//              headless, it falls back to Loopback.
//   Loopback — OpenAL mixes every frame's sound into memory and nothing is heard: headless
//              runs, tests and benchmarks. The mix is real, so its loudness can be measured.
//   None     — no OpenAL at all (also the fallback when OpenAL cannot start).
// Whatever the output, the sources' state is the same: the system advances every playing
// voice once per frame, in its late step, by the frame's real (unscaled) time × pitch.
//
// A source finds (or adds) the system of the current engine the first time it plays, so game
// code never has to. The app picks the output for systems made that way with
// SetDefaultOutput (Loopback until it says otherwise, so tests never reach a sound card).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/engine.h"

namespace zg::engine {

class AudioSource;
class AudioBackend;

enum class AudioOutput { Loopback, Device, None };

class AudioSystem : public EngineSystem, public std::enable_shared_from_this<AudioSystem> {
 public:
  explicit AudioSystem(AudioOutput output = DefaultOutput());
  ~AudioSystem() override;

  // The system of an engine, added to it when it has none.
  static AudioSystem& Of(Engine& engine);
  static void SetDefaultOutput(AudioOutput output);
  static AudioOutput DefaultOutput();

  // The output actually in use, after any fallback.
  AudioOutput output() const;

  // Sends the frame's changes to the output, mixes (loopback), and moves every playing voice
  // on by the frame's unscaled time.
  void LateStep() override;
  void ComponentDestroyed(Component& component) override;

  // One late step with a given real duration (benchmarks, tools).
  void Step(float seconds);

  // Voices playing or paused now, over all sources.
  std::size_t activeVoices() const;
  // The loudest sample of the last mixed frame, 0..1 (Loopback only; 0 otherwise).
  float lastFramePeak() const { return lastPeak_; }

  // Used by AudioSource.
  void Track(AudioSource& source);
  void Forget(AudioSource& source);

 private:
  void Sync(AudioSource& source);
  void Advance(AudioSource& source, float seconds);
  void Release(AudioSource& source);

  std::shared_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> tracked_;
  float lastPeak_ = 0.0f;
  float sentListenerGain_ = -1.0f;
};

}  // namespace zg::engine

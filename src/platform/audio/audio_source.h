// AudioSource: plays clips on a game object, through a group of the mixer.
//
//   auto* s = go->AddComponent<AudioSource>();
//   s->clip = AudioClip::Load("bark");
//   s->output = "Effects";
//   s->Play();
//
// The playing state lives here and is always observable, with or without a sound card:
// isPlaying(), time() (advanced once per frame by the audio system, in real time, so sounds go
// on while the game is paused at time scale 0 unless they are paused themselves) and
// effectiveGain(). All sounds are two-dimensional: where the object stands does not matter.
//
// Scene files: {"type": "AudioSource", "fields": {"clip": "MusicMenu", "loop": true,
//               "output": "Music", "volume": 0.8}}
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace zg::engine {

class AudioSystem;

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  AudioClipPtr clip;        // what Play plays; giving a new clip stops the current one
  float volume = 1.0f;      // 0..1
  float pitch = 1.0f;       // playback rate, 0..3; 0 holds the sound where it is
  bool mute = false;        // silent, but keeps playing (and its time goes on)
  bool loop = false;        // the clip starts again at its end
  bool playOnAwake = true;  // plays the clip whenever the source becomes active
  // The mixer group: "Effects" (a group of the Main mixer) or "Mixer/Group". Empty: unrouted,
  // the source plays at its own volume. A name that matches no group is warned about once and
  // plays unrouted.
  std::string output;

  // Plays the clip from its start (again, if it was playing or paused).
  void Play();
  // Plays another clip over whatever plays, once, at volume × volumeScale; leaves `clip` and
  // time() alone. Stop and Pause act on these too.
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();

  // Something plays (not paused, not stopped): the clip or a one-shot.
  bool isPlaying() const;
  bool isPaused() const;
  // Seconds into the clip; 0 when stopped. Setting it moves the playing position.
  float time() const { return static_cast<float>(main_.time); }
  void set_time(float seconds);

  // The gain the clip plays at: volume × the linear gains of its mixer group and the groups
  // above it, 0 when muted.
  float effectiveGain() const;
  // The mixer and group index the source plays through (null / -1 when unrouted).
  AudioMixer* outputMixer() const;
  int outputGroup() const;

  void OnEnable() override;
  void OnDisable() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("clip", &AudioSource::clip);
    f.Field("volume", &AudioSource::volume);
    f.Field("pitch", &AudioSource::pitch);
    f.Field("mute", &AudioSource::mute);
    f.Field("loop", &AudioSource::loop);
    f.Field("playOnAwake", &AudioSource::playOnAwake);
    f.Field("output", &AudioSource::output);
    f.Method("Play", &AudioSource::Play);
    f.Method("Stop", &AudioSource::Stop);
    f.Method("Pause", &AudioSource::Pause);
    f.Method("UnPause", &AudioSource::UnPause);
  }

 private:
  friend class AudioSystem;
  enum class VoiceState : std::uint8_t { Stopped, Playing, Paused };
  struct Voice {
    AudioClipPtr clip;
    double time = 0.0;
    float volumeScale = 1.0f;
    VoiceState state = VoiceState::Stopped;
    bool restart = false;  // begin again from `time` on the output
    bool seek = false;     // the output must jump to `time`
    // Output bookkeeping of the audio system.
    std::uint32_t handle = 0;
    float sentGain = -1.0f;
    float sentPitch = -1.0f;
    int sentLoop = -1;
  };
  bool CanPlay(const char* what);
  void Track();
  void ResolveOutput() const;

  Voice main_;
  std::vector<Voice> oneShots_;
  std::weak_ptr<AudioSystem> system_;
  mutable std::string resolvedOutput_;
  mutable bool resolved_ = false;
  mutable AudioMixerPtr mixer_;
  mutable int group_ = -1;
};

// The ears of the scene. Optional (sounds play without one) and one is enough; as the game's
// sounds are two-dimensional, its place does not matter. `volume` scales everything heard.
class AudioListener : public Component {
 public:
  static float volume();
  static void set_volume(float value);  // 0..1
  // Enabled listeners right now.
  static int count();

  void OnEnable() override;
  void OnDisable() override;

  template <class F>
  static void Reflect(F&) {}
};

}  // namespace zg::engine

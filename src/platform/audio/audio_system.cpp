#include "platform/audio/audio_system.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_map>

#include "platform/audio/audio_source.h"
#include "platform/audio/detail/device_reports.h"
#include "platform/audio/synth.h"
#include "platform/base/application.h"
#include "platform/base/files.h"
#include "platform/base/log.h"

namespace zg::engine {

namespace {
std::atomic<AudioOutput> g_defaultOutput{AudioOutput::Loopback};
constexpr float kMaxPitch = 3.0f;
// The game uses no effect sends (reverb and the like). OpenAL keeps the state of every voice
// it may mix from the start (256 of them), sends included: without any that is 0.8 MB less.
// The attribute is ALC_MAX_AUXILIARY_SENDS of AL/efx.h, which the browser's OpenAL lacks.
constexpr ALCint kMaxAuxiliarySends = 0x20003;
constexpr ALCint kAuxiliarySends = 0;
// A streamed clip is queued on its OpenAL source in this many buffers of this many samples:
// about 1.5 s ahead of what is heard (a scene loading in one long frame goes on without a gap),
// refilled between frames as buffers are played. Making 1 s of music costs 1 to 1.7 ms.
constexpr int kStreamBuffers = 16;
constexpr std::size_t kStreamBufferSamples = 4096;

}  // namespace

// The OpenAL device and context of the process, shared by every AudioSystem alive (tests may
// have several engines): OpenAL has one current context per process. Main thread only.
class AudioBackend {
 public:
  static std::shared_ptr<AudioBackend> Acquire(AudioOutput wanted) {
    static std::weak_ptr<AudioBackend> shared;
    if (auto existing = shared.lock()) return existing;
    auto made = std::make_shared<AudioBackend>(wanted);
    shared = made;
    return made;
  }

  explicit AudioBackend(AudioOutput wanted) {
    if (Application::IsHeadless() && wanted == AudioOutput::Device) wanted = AudioOutput::Loopback;
    if (wanted == AudioOutput::Device) {
      if (OpenDevice()) return;
      // Nobody would hear a loopback mix: no OpenAL at all spares its mixer and the clips.
      Log::Warning("No audio device could be opened; sounds play silently");
    } else if (wanted == AudioOutput::Loopback) {
      if (OpenLoopback()) return;
      Log::Warning("OpenAL could not start; sounds play silently without it");
    }
    output_ = AudioOutput::None;
  }

  ~AudioBackend() {
    if (context_ == nullptr) return;
    for (auto& [source, stream] : streams_) {
      alSourceStop(source);
      alSourcei(source, AL_BUFFER, 0);
      alDeleteBuffers(kStreamBuffers, stream.buffers.data());
    }
    for (ALuint s : freeSources_) alDeleteSources(1, &s);
    for (auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  AudioBackend(const AudioBackend&) = delete;
  AudioBackend& operator=(const AudioBackend&) = delete;

  AudioOutput output() const { return output_; }
  bool live() const { return context_ != nullptr; }

  // An OpenAL source for one voice, or 0 when none is left (the voice then plays unheard).
  ALuint AcquireSource() {
    if (!live()) return 0;
    if (!freeSources_.empty()) {
      ALuint s = freeSources_.back();
      freeSources_.pop_back();
      return s;
    }
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR || s == 0) {
      if (!warnedSources_) {
        warnedSources_ = true;
        Log::Warning("OpenAL has no more sources; further sounds play unheard");
      }
      return 0;
    }
    // Two-dimensional sounds: at the listener, never attenuated by distance.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
    return s;
  }

  void ReleaseSource(ALuint s) {
    if (s == 0 || !live()) return;
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
    EndStream(s);
    freeSources_.push_back(s);
  }

  // Queues a streamed clip on a source from `seconds` into it, in place of whatever it had.
  // The source is left rewound (initial), so it plays when told to.
  void Stream(ALuint s, const AudioClipPtr& clip, double seconds, bool looping) {
    if (!live()) return;
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
    EndStream(s);
    StartStream(s, clip, seconds, looping);
    alSourceRewind(s);
  }

  // A streamed source: buffers it has played are filled with what comes next and queued again;
  // one that ran dry before the next frame (a long frame) plays on. Whether the stream wraps
  // follows the source's loop flag; a stream that does not loop ends when its queue is played.
  void Refill(ALuint s, bool looping, bool wantsSound) {
    auto it = streams_.find(s);
    if (it == streams_.end()) return;
    Queue& stream = it->second;
    stream.looping = looping;
    ALint processed = 0;
    alGetSourcei(s, AL_BUFFERS_PROCESSED, &processed);
    for (ALint k = 0; k < processed; ++k) {
      ALuint b = 0;
      alSourceUnqueueBuffers(s, 1, &b);
      --stream.queued;
      if (Fill(stream, b)) {
        alSourceQueueBuffers(s, 1, &b);
        ++stream.queued;
      }
    }
    if (stream.queued == 0) return;
    ALint state = AL_STOPPED;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED && wantsSound) alSourcePlay(s);
  }

  // The buffer holding a clip's samples, made on first use; 0 for an empty clip.
  ALuint Buffer(const AudioClipPtr& clip) {
    if (!live() || !clip || clip->sampleCount() == 0) return 0;
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end() && !it->second.clip.expired()) return it->second.buffer;
    if (it != buffers_.end()) {  // a freed clip whose address came back
      alDeleteBuffers(1, &it->second.buffer);
      buffers_.erase(it);
    }
    SweepBuffers();
    alGetError();
    ALuint b = 0;
    alGenBuffers(1, &b);
    {
      // OpenAL keeps its own copy: the samples are made for it and let go.
      const std::vector<std::int16_t> samples = clip->Samples();
      alBufferData(b, AL_FORMAT_MONO16, samples.data(),
                   static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), clip->frequency());
    }
    if (alGetError() != AL_NO_ERROR) {
      Log::Warning("OpenAL refused the samples of clip '" + clip->name() + "'");
      alDeleteBuffers(1, &b);
      return 0;
    }
    buffers_[clip.get()] = {clip, b};
    return b;
  }

  // Mixes `seconds` of sound (loopback) and returns its loudest sample, 0..1.
  float Render(double seconds) {
    if (output_ != AudioOutput::Loopback || render_ == nullptr) return 0.0f;
    pending_ += seconds * AudioClip::kFrequency;
    const auto frames = static_cast<ALCsizei>(std::floor(pending_));
    pending_ -= frames;
    if (frames <= 0) return 0.0f;
    mix_.resize(static_cast<std::size_t>(frames) * 2);
    render_(device_, mix_.data(), frames);
    int peak = 0;
    for (std::int16_t s : mix_) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / 32767.0f;
  }

 private:
  struct BufferEntry {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
  };

  struct Queue {
    std::unique_ptr<SynthStream> synth;
    std::array<ALuint, kStreamBuffers> buffers{};
    int queued = 0;
    bool looping = false;
  };

  // Fills a buffer with the stream's next samples; false when it has none left (its end).
  bool Fill(Queue& stream, ALuint buffer) {
    scratch_.resize(kStreamBufferSamples);
    const std::size_t n = stream.synth->Read(scratch_.data(), scratch_.size(), stream.looping);
    if (n == 0) return false;
    alBufferData(buffer, AL_FORMAT_MONO16, scratch_.data(),
                 static_cast<ALsizei>(n * sizeof(std::int16_t)), AudioClip::kFrequency);
    return true;
  }

  void StartStream(ALuint s, const AudioClipPtr& clip, double seconds, bool looping) {
    Queue stream;
    stream.synth = clip->OpenStream();
    stream.looping = looping;
    stream.synth->Seek(static_cast<std::size_t>(std::max(0.0, seconds) * AudioClip::kFrequency));
    alGenBuffers(kStreamBuffers, stream.buffers.data());
    for (ALuint b : stream.buffers) {
      if (!Fill(stream, b)) break;
      alSourceQueueBuffers(s, 1, &b);
      ++stream.queued;
    }
    streams_.emplace(s, std::move(stream));
  }

  // Drops the stream of a stopped source whose queue has been cleared.
  void EndStream(ALuint s) {
    auto it = streams_.find(s);
    if (it == streams_.end()) return;
    alDeleteBuffers(kStreamBuffers, it->second.buffers.data());
    streams_.erase(it);
  }

  bool OpenDevice() {
    detail::KeepDeviceReportsOffTheTerminal();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) return false;
    return MakeContext(device, {}, AudioOutput::Device);
  }

  bool OpenLoopback() {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) return false;
    // Function pointers from the library, converted from its generic pointer type.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    render_ = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (open == nullptr || render_ == nullptr) return false;
    ALCdevice* device = open(nullptr);
    if (device == nullptr) return false;
    return MakeContext(device,
                       {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                        ALC_SHORT_SOFT, ALC_FREQUENCY, AudioClip::kFrequency},
                       AudioOutput::Loopback);
  }

  // A context with the attributes (pairs of name and value) and no effect sends; an OpenAL
  // that refuses the sends attribute (the browser's) gets the attributes alone.
  bool MakeContext(ALCdevice* device, std::vector<ALCint> attributes, AudioOutput output) {
    std::vector<ALCint> withoutSends = attributes;
    withoutSends.push_back(0);
    attributes.insert(attributes.end(), {kMaxAuxiliarySends, kAuxiliarySends, 0});
    ALCcontext* context = alcCreateContext(device, attributes.data());
    if (context == nullptr) context = alcCreateContext(device, withoutSends.data());
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
      if (context != nullptr) alcDestroyContext(context);
      alcCloseDevice(device);
      return false;
    }
    device_ = device;
    context_ = context;
    output_ = output;
    return true;
  }

  // Buffers of clips nobody holds any more (no voice can be using them).
  void SweepBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
      if (it->second.clip.expired()) {
        alDeleteBuffers(1, &it->second.buffer);
        it = buffers_.erase(it);
      } else {
        ++it;
      }
    }
  }

  AudioOutput output_ = AudioOutput::None;
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  LPALCRENDERSAMPLESSOFT render_ = nullptr;
  std::vector<ALuint> freeSources_;
  std::unordered_map<const AudioClip*, BufferEntry> buffers_;
  std::unordered_map<ALuint, Queue> streams_;
  std::vector<std::int16_t> scratch_;
  std::vector<std::int16_t> mix_;
  double pending_ = 0.0;
  bool warnedSources_ = false;
};

AudioSystem::AudioSystem(AudioOutput output) : backend_(AudioBackend::Acquire(output)) {}

AudioSystem::~AudioSystem() {
  for (AudioSource* s : tracked_) {
    Release(*s);
    s->system_.reset();
  }
}

AudioSystem& AudioSystem::Of(Engine& engine) {
  if (auto* existing = engine.GetSystem<AudioSystem>()) return *existing;
  auto made = std::make_shared<AudioSystem>();
  engine.AddSystem(made);
  return *made;
}

void AudioSystem::SetDefaultOutput(AudioOutput output) {
  g_defaultOutput = output;
}
AudioOutput AudioSystem::DefaultOutput() {
  return g_defaultOutput.load();
}

AudioOutput AudioSystem::output() const {
  return backend_->output();
}

void AudioSystem::Track(AudioSource& source) {
  if (std::find(tracked_.begin(), tracked_.end(), &source) == tracked_.end()) {
    tracked_.push_back(&source);
  }
}

void AudioSystem::Forget(AudioSource& source) {
  auto it = std::find(tracked_.begin(), tracked_.end(), &source);
  if (it == tracked_.end()) return;
  Release(source);
  tracked_.erase(it);
}

void AudioSystem::ComponentDestroyed(Component& component) {
  if (auto* source = dynamic_cast<AudioSource*>(&component)) {
    source->Stop();
    Forget(*source);
  }
}

void AudioSystem::Release(AudioSource& source) {
  auto drop = [&](AudioSource::Voice& v) {
    if (v.handle != 0) backend_->ReleaseSource(v.handle);
    v.handle = 0;
    v.sentGain = v.sentPitch = -1.0f;
    v.sentLoop = -1;
  };
  drop(source.main_);
  for (auto& v : source.oneShots_) drop(v);
}

std::size_t AudioSystem::activeVoices() const {
  std::size_t n = 0;
  for (const AudioSource* s : tracked_) {
    if (s->main_.state != AudioSource::VoiceState::Stopped) ++n;
    for (const auto& v : s->oneShots_) n += v.state != AudioSource::VoiceState::Stopped ? 1 : 0;
  }
  return n;
}

void AudioSystem::LateStep() {
  const Engine* engine = Engine::TryCurrent();
  Step(engine != nullptr ? Time::unscaledDeltaTime() : 0.0f);
}

void AudioSystem::Step(float seconds) {
  seconds = std::max(0.0f, seconds);
  if (backend_->live()) {
    const float listener = AudioListener::volume();
    if (listener != sentListenerGain_) {
      alListenerf(AL_GAIN, listener);
      sentListenerGain_ = listener;
    }
  }
  for (AudioSource* s : tracked_) Sync(*s);
  lastPeak_ = backend_->Render(seconds);
  for (AudioSource* s : tracked_) Advance(*s, seconds);
  // Sources with nothing left to play leave the list until they play again.
  std::erase_if(tracked_, [this](AudioSource* s) {
    if (s->main_.state != AudioSource::VoiceState::Stopped || !s->oneShots_.empty()) return false;
    Release(*s);
    return true;
  });
}

// Brings the output in line with the source's voices.
void AudioSystem::Sync(AudioSource& source) {
  using State = AudioSource::VoiceState;
  // A new clip given while the old one plays stops it.
  if (source.main_.state != State::Stopped && source.main_.clip != source.clip) {
    source.main_.state = State::Stopped;
    source.main_.time = 0.0;
  }
  const float gain = source.effectiveGain();
  const float pitch = std::clamp(source.pitch, 0.0f, kMaxPitch);
  auto sync = [&](AudioSource::Voice& v, bool looping) {
    if (v.state == State::Stopped) {
      if (v.handle != 0) backend_->ReleaseSource(v.handle);
      v.handle = 0;
      return;
    }
    if (!backend_->live()) return;
    if (v.handle == 0) {
      v.handle = backend_->AcquireSource();
      if (v.handle == 0) return;
      v.restart = true;
      v.sentGain = v.sentPitch = -1.0f;
      v.sentLoop = -1;
    }
    const ALuint h = v.handle;
    // A streamed clip (music) is queued a piece at a time and loops by itself; moving its
    // position starts the stream again there.
    const bool streamed = v.clip && v.clip->streamed();
    if (streamed && (v.restart || v.seek)) {
      backend_->Stream(h, v.clip, v.time, looping);
      v.seek = false;
    } else if (v.restart) {
      alSourceStop(h);
      alSourcei(h, AL_BUFFER, static_cast<ALint>(backend_->Buffer(v.clip)));
      v.seek = true;
    }
    const int loopFlag = looping && !streamed ? 1 : 0;
    if (loopFlag != v.sentLoop) {
      alSourcei(h, AL_LOOPING, loopFlag != 0 ? AL_TRUE : AL_FALSE);
      v.sentLoop = loopFlag;
    }
    const float voiceGain = gain * v.volumeScale;
    if (voiceGain != v.sentGain) {
      alSourcef(h, AL_GAIN, voiceGain);
      v.sentGain = voiceGain;
    }
    if (pitch > 0.0f && pitch != v.sentPitch) {
      alSourcef(h, AL_PITCH, pitch);
      v.sentPitch = pitch;
    }
    if (v.seek) alSourcef(h, AL_SEC_OFFSET, static_cast<ALfloat>(v.time));
    const bool wantsSound = v.state == State::Playing && pitch > 0.0f;
    if (streamed) backend_->Refill(h, looping, wantsSound);
    ALint state = AL_STOPPED;
    alGetSourcei(h, AL_SOURCE_STATE, &state);
    // A stopped output that was not restarted has reached the clip's end by itself; the voice
    // follows at its own count, so it is not started again.
    const bool resumable = state == AL_PAUSED || state == AL_INITIAL;
    if (wantsSound && (v.restart || resumable)) {
      alSourcePlay(h);
      if (v.seek) alSourcef(h, AL_SEC_OFFSET, static_cast<ALfloat>(v.time));
    } else if (!wantsSound && state == AL_PLAYING) {
      alSourcePause(h);
    }
    v.restart = false;
    v.seek = false;
  };
  sync(source.main_, source.loop);
  for (auto& v : source.oneShots_) sync(v, false);
}

// Moves the voices on by `seconds` of real time; ends those that reached their clip's end.
void AudioSystem::Advance(AudioSource& source, float seconds) {
  using State = AudioSource::VoiceState;
  const double step = static_cast<double>(seconds) * std::clamp(source.pitch, 0.0f, kMaxPitch);
  auto advance = [&](AudioSource::Voice& v, bool looping) {
    if (v.state != State::Playing) return;
    const double length = v.clip ? v.clip->length() : 0.0;
    v.time += step;
    if (length <= 0.0) {
      v.state = State::Stopped;
      v.time = 0.0;
    } else if (v.time >= length) {
      if (looping) {
        v.time = std::fmod(v.time, length);
      } else {
        v.state = State::Stopped;
        v.time = 0.0;
      }
    }
  };
  advance(source.main_, source.loop);
  for (auto& v : source.oneShots_) advance(v, false);
  for (auto& v : source.oneShots_) {
    if (v.state == State::Stopped && v.handle != 0) {
      backend_->ReleaseSource(v.handle);
      v.handle = 0;
    }
  }
  std::erase_if(source.oneShots_, [](const AudioSource::Voice& v) {
    return v.state == State::Stopped && v.handle == 0;
  });
}

}  // namespace zg::engine

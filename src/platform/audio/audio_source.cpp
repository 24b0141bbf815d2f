/*
 * Keeps the playing state of a source: one main voice for its clip and a list of one-shots beside
 * it. The calls here make no sound themselves; they set state, time and flags on the voices, and
 * Track makes the source known to the AudioSystem. The output text is resolved to a mixer group
 * when first needed, and effectiveGain combines that group's gain with the source's volume. The
 * listener part keeps one global volume and a count of enabled listeners in atomics.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <atomic>

#include "platform/audio/audio_system.h"
#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace zg::engine {

namespace {
constexpr std::size_t kMaxOneShots = 8;  // per source; the oldest makes room
std::atomic<float> g_listenerVolume{1.0f};
std::atomic<int> g_listeners{0};
}  // namespace

AudioSource::~AudioSource() {
  // The link is weak, so a source that outlives the system finds nothing to lock and skips the
  // call.
  if (auto system = system_.lock()) system->Forget(*this);
}

bool AudioSource::CanPlay(const char* what) {
  if (isActiveAndEnabled()) return true;
  Log::Warning(std::string("AudioSource on '") + gameObject().name() + "': " + what +
               " on a disabled or inactive source does nothing");
  return false;
}

// The first call finds the system through the current engine and remembers it; later calls use the
// remembered one. Without an engine the voice state is still set, but the source stays untracked
// until a later play call tries again.
void AudioSource::Track() {
  if (auto system = system_.lock()) {
    system->Track(*this);
    return;
  }
  Engine* engine = Engine::TryCurrent();
  if (engine == nullptr) return;
  AudioSystem& system = AudioSystem::Of(*engine);
  system_ = system.weak_from_this();
  system.Track(*this);
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  // Playing without a clip stops and rewinds the main voice; one-shots carry on.
  if (!clip) {
    main_.state = VoiceState::Stopped;
    main_.time = 0.0;
    return;
  }
  main_.clip = clip;
  main_.time = 0.0;
  main_.state = VoiceState::Playing;
  main_.restart = true;
  Track();
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (!oneShot) {
    Log::Warning("AudioSource on '" + gameObject().name() + "': PlayOneShot without a clip");
    return;
  }
  // Voices are appended, so the first one not stopped is the oldest; a paused one counts as well.
  // It is marked, not erased: with eight entries, the ninth call stops one and the list grows to
  // nine.
  if (oneShots_.size() >= kMaxOneShots) {
    // The oldest one-shot gives way; its output is released by the system's next sync.
    auto oldest = std::find_if(oneShots_.begin(), oneShots_.end(),
                               [](const Voice& v) { return v.state != VoiceState::Stopped; });
    if (oldest != oneShots_.end()) oldest->state = VoiceState::Stopped;
  }
  Voice v;
  v.clip = oneShot;
  // A negative scale becomes 0; there is no upper limit here.
  v.volumeScale = std::max(0.0f, volumeScale);
  v.state = VoiceState::Playing;
  v.restart = true;
  oneShots_.push_back(std::move(v));
  Track();
}

void AudioSource::Stop() {
  main_.state = VoiceState::Stopped;
  main_.time = 0.0;
  for (auto& v : oneShots_) v.state = VoiceState::Stopped;
}

// Only playing voices change, so UnPause can't bring back one that was stopped.
void AudioSource::Pause() {
  if (main_.state == VoiceState::Playing) main_.state = VoiceState::Paused;
  for (auto& v : oneShots_) {
    if (v.state == VoiceState::Playing) v.state = VoiceState::Paused;
  }
}

void AudioSource::UnPause() {
  if (main_.state == VoiceState::Paused) main_.state = VoiceState::Playing;
  for (auto& v : oneShots_) {
    if (v.state == VoiceState::Paused) v.state = VoiceState::Playing;
  }
}

bool AudioSource::isPlaying() const {
  if (main_.state == VoiceState::Playing) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [](const Voice& v) { return v.state == VoiceState::Playing; });
}

bool AudioSource::isPaused() const {
  if (main_.state == VoiceState::Paused) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [](const Voice& v) { return v.state == VoiceState::Paused; });
}

void AudioSource::set_time(float seconds) {
  // The clip last played sets the limit, or the clip field before any play. Seeking to 12 in a 3
  // second clip lands on 3; with no clip at all only 0 is possible.
  const double length = main_.clip ? main_.clip->length() : (clip ? clip->length() : 0.0);
  main_.time = std::clamp(static_cast<double>(seconds), 0.0, length);
  main_.seek = true;
}

void AudioSource::ResolveOutput() const {
  // A failed lookup is remembered like a good one, so the warning comes once per change of output,
  // not on each gain query.
  if (resolved_ && resolvedOutput_ == output) return;
  resolved_ = true;
  resolvedOutput_ = output;
  mixer_.reset();
  group_ = -1;
  if (output.empty()) return;
  // "Effects" means group Effects of the mixer Main, the same as "Main/Effects". Only the first
  // slash splits, so a group name may contain further ones.
  const auto slash = output.find('/');
  const std::string mixerName = slash == std::string::npos ? "Main" : output.substr(0, slash);
  const std::string groupName = slash == std::string::npos ? output : output.substr(slash + 1);
  mixer_ = AudioMixer::Load(mixerName);
  if (mixer_) group_ = mixer_->FindGroup(groupName);
  if (group_ < 0) {
    Log::Warning("AudioSource on '" + gameObject().name() + "': no mixer group '" + output +
                 "'; it plays unrouted");
    // Dropping the mixer makes effectiveGain fall back to the source's own volume.
    mixer_.reset();
  }
}

AudioMixer* AudioSource::outputMixer() const {
  ResolveOutput();
  return mixer_.get();
}

int AudioSource::outputGroup() const {
  ResolveOutput();
  return group_;
}

float AudioSource::effectiveGain() const {
  if (mute) return 0.0f;
  ResolveOutput();
  const float own = std::clamp(volume, 0.0f, 1.0f);
  // Volume 0.5 in a group with chain gain 0.1 gives 0.05. Only the volume is limited to 1; groups
  // above 0 dB can lift the result past it. The listener's volume is not included.
  return mixer_ ? own * mixer_->ChainGain(group_) : own;
}

// Runs each time the source is enabled, and since OnDisable stops and rewinds, the clip then
// starts from its beginning.
void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

float AudioListener::volume() {
  return g_listenerVolume.load();
}
void AudioListener::set_volume(float value) {
  g_listenerVolume = std::clamp(value, 0.0f, 1.0f);
}
int AudioListener::count() {
  return g_listeners.load();
}

void AudioListener::OnEnable() {
  // The count spans all listeners in the process, and each one enabled beyond the first warns
  // again. OnDisable has to match every OnEnable for the count to stay right.
  if (++g_listeners > 1) {
    Log::Warning("There are " + std::to_string(g_listeners.load()) +
                 " audio listeners enabled; one is enough (on '" + gameObject().name() + "')");
  }
}

void AudioListener::OnDisable() {
  --g_listeners;
}

ZG_REGISTER_COMPONENT(AudioSource);
ZG_REGISTER_COMPONENT(AudioListener);

}  // namespace zg::engine

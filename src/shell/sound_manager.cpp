#include "shell/sound_manager.h"

#include "common/global_settings.h"
#include "common/pref_keys.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace zg::_02_Scripts::GameManager {

using engine::Log;
using engine::PlayerPrefs;

namespace {

constexpr const char* kMusic = "MusicVolume";
constexpr const char* kMusicChannel2 = "MusicVolumeChannel2";
constexpr const char* kEffects = "effectVolume";
constexpr const char* kInterface = "GUIVolume";

}  // namespace

void SoundManager::Start() {
  _eventController.Init(General::EventName::mute);
  engine::DontDestroyOnLoad(&gameObject());
  // effectsChannels is empty from creation; channels registered before this first frame stay.
  masterMusic = PlayerPrefs::GetInt(PrefKeys::MASTER_MUSIC,
                                    GlobalSettings::DEFAULT_HASMASTERMUSICACTIVE) == 1;
  if (!masterMusic) MainMute();
  effectMaster = PlayerPrefs::GetInt(PrefKeys::EFFECT_VOLUME,
                                     GlobalSettings::DEFAULT_HASEFFECTSOUNDACTIVE) == 1;
  if (!effectMaster) EffectMute();
  for (const auto& entry : basicEffectsChannels) {
    // The coin's clip is written low and played fast.
    if (entry.key == "coin" && entry.source) entry.source->pitch = 3.0f;
    SetEffectsChannels(entry.key, entry.source.get(), entry.clip);
  }
}

// ---------------------------------------------------------------------------------------------
// Effect channels

void SoundManager::PlayEffect(const std::string& channelName, bool forcePlayInPause) {
  if (pause && !forcePlayInPause) return;
  lastEffect_ = channelName;
  ++effectsPlayed_;
  auto it = effectsChannels.find(channelName);
  if (it == effectsChannels.end() || !it->second) return;
  it->second->Play();
}

void SoundManager::PlayGUIEffect(const std::string& channelName) {
  PlayEffect(channelName, true);
}

engine::AudioSource* SoundManager::Channel(const std::string& channelName,
                                           const char* operation) const {
  auto it = effectsChannels.find(channelName);
  if (it != effectsChannels.end() && it->second) return it->second.get();
  Log::Error(std::string("[SoundManager] ") + operation + ": no effect channel named '" +
             channelName + "'");
  return nullptr;
}

void SoundManager::StopEffect(const std::string& channelName) {
  if (auto* source = Channel(channelName, "StopEffect")) source->Stop();
}

void SoundManager::PauseEffect(const std::string& channelName) {
  if (auto* source = Channel(channelName, "PauseEffect")) source->Pause();
}

void SoundManager::SetPitch(const std::string& channelName, float pitch) {
  if (auto* source = Channel(channelName, "SetPitch")) source->pitch = pitch;
}

void SoundManager::SetVolume(const std::string& channelName, float volume) {
  if (auto* source = Channel(channelName, "SetVolume")) source->volume = volume;
}

void SoundManager::SetEffectsChannels(const std::string& channelName, engine::AudioSource* channel,
                                      const engine::AudioClipPtr& clip) {
  auto it = effectsChannels.find(channelName);
  if (it != effectsChannels.end() && it->second && it->second.get() == channel &&
      channel->clip == clip) {
    return;
  }
  if (it != effectsChannels.end()) effectsChannels.erase(it);
  if (channel == nullptr) {
    Log::Warning("[SoundManager] The effect channel '" + channelName +
                 "' has no sound source; it plays nothing");
    return;
  }
  if (clip) channel->clip = clip;
  effectsChannels.emplace(channelName, engine::Ref<engine::AudioSource>(channel));
}

void SoundManager::SetEffectsChannels(const std::vector<General::SourceDictionary>& channels) {
  for (const auto& entry : channels) SetEffectsChannels(entry.key, entry.source.get(), entry.clip);
}

// ---------------------------------------------------------------------------------------------
// Music

void SoundManager::SetMainClip(const engine::AudioClipPtr& clip) {
  if (!mainSoundSource) return;
  const std::string current = mainSoundSource->clip ? mainSoundSource->clip->name() : "";
  const std::string next = clip ? clip->name() : "";
  if (current != next) mainSoundSource->clip = clip;
}

void SoundManager::SetMusicPlayingSource(engine::AudioSource* source,
                                         const engine::AudioClipPtr& clip) {
  if (source != nullptr) source->clip = clip;
  musicPlayingSource = source;
}

void SoundManager::PlayGameMusic() {
  if (musicPlayingSource && !musicPlayingSource->isPlaying() && masterMusic) {
    musicPlayingSource->Play();
  }
}

void SoundManager::StopGameMusic() {
  if (musicPlayingSource && musicPlayingSource->isPlaying()) musicPlayingSource->Stop();
}

void SoundManager::MoveToChannel1() {
  if (!masterMusic) return;
  UnMute(kMusic);
  Mute(kMusicChannel2);
}

void SoundManager::MoveToChannel2() {
  if (!masterMusic) return;
  Mute(kMusic);
  UnMute(kMusicChannel2);
}

void SoundManager::PauseMainMusic() {
  if (masterMusic) Mute(kMusic);
}

void SoundManager::StartMainMusic() {
  if (masterMusic) UnMute(kMusic);
}

void SoundManager::MainMute() {
  Mute(kMusic);
  Mute(kMusicChannel2);
}

void SoundManager::EffectMute() {
  Mute(kEffects);
  Mute(kInterface);
}

void SoundManager::MuteOnlyEffect() {
  Mute(kEffects);
}

void SoundManager::UnMuteOnlyEffect() {
  effectMaster = PlayerPrefs::GetInt(PrefKeys::EFFECT_VOLUME,
                                     GlobalSettings::DEFAULT_HASEFFECTSOUNDACTIVE) == 1;
  if (effectMaster) UnMute(kEffects);
}

// ---------------------------------------------------------------------------------------------
// Switches

void SoundManager::MasterOnOff() {
  masterMusic = !masterMusic;
  if (!masterMusic) {
    MainMute();
  } else {
    UnMute(kMusic);  // the second channel stays as it was
  }
  _eventController.HandleEvent(!masterMusic);
  PlayerPrefs::SetInt(PrefKeys::MASTER_MUSIC, masterMusic ? 1 : 0);
}

void SoundManager::EffectOnOff() {
  effectMaster = !effectMaster;
  if (!effectMaster) {
    EffectMute();
  } else {
    UnMute(kEffects);
    UnMute(kInterface);
  }
  PlayerPrefs::SetInt(PrefKeys::EFFECT_VOLUME, effectMaster ? 1 : 0);
}

void SoundManager::FullOff() {
  if (effectMaster) {
    EffectMute();
    effectMaster = false;
    PlayerPrefs::SetInt(PrefKeys::EFFECT_VOLUME, 0);
  }
  if (masterMusic) {
    MainMute();
    masterMusic = false;
    PlayerPrefs::SetInt(PrefKeys::MASTER_MUSIC, 0);
  }
}

void SoundManager::FullOn() {
  if (!effectMaster) {
    UnMute(kEffects);
    UnMute(kInterface);
    effectMaster = true;
    PlayerPrefs::SetInt(PrefKeys::EFFECT_VOLUME, 1);
  }
  if (!masterMusic) {
    masterMusic = true;
    UnMute(kMusic);
    UnMute(kMusicChannel2);
    PlayerPrefs::SetInt(PrefKeys::MASTER_MUSIC, 1);
  }
}

void SoundManager::configureVolume(const SoundDescriptor& descriptor) {
  if (!descriptor.source) return;
  const bool on = !pause && masterMusic;
  descriptor.source->set_enabled(on);
  descriptor.source->mute = !on;
}

// ---------------------------------------------------------------------------------------------
// The mixer

bool SoundManager::IsMuted(std::string_view parameter) const {
  float dB = 0.0f;
  return _audioMixer && _audioMixer->GetFloat(parameter, dB) &&
         dB <= engine::AudioMixer::kSilenceDb;
}

void SoundManager::Mute(const char* parameter) {
  if (_audioMixer) _audioMixer->SetFloat(parameter, engine::AudioMixer::kSilenceDb);
}

void SoundManager::UnMute(const char* parameter) {
  if (_audioMixer) _audioMixer->ClearFloat(parameter);
}

ZG_REGISTER_COMPONENT(SoundManager);

}  // namespace zg::_02_Scripts::GameManager

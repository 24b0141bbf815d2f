#include "shell/sound_manager.h"

#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "shell/global_settings.h"
#include "shell/pref_keys.h"

namespace zg::_02_Scripts::GameManager {

using engine::PlayerPrefs;

namespace {
const std::string kMusic = "MusicVolume";
const std::string kMusicChannel2 = "MusicVolumeChannel2";
const std::string kEffects = "effectVolume";
const std::string kInterface = "GUIVolume";
}  // namespace

void SoundManager::Start() {
  _eventController.Init(General::EventName::mute);
  engine::DontDestroyOnLoad(&gameObject());
  masterMusic = PlayerPrefs::GetInt(PrefKeys::MASTER_MUSIC,
                                    GlobalSettings::DEFAULT_HASMASTERMUSICACTIVE) == 1;
  if (!masterMusic) MainMute();
  effectMaster = PlayerPrefs::GetInt(PrefKeys::EFFECT_VOLUME,
                                     GlobalSettings::DEFAULT_HASEFFECTSOUNDACTIVE) == 1;
  if (!effectMaster) EffectMute();
}

void SoundManager::PlayEffect(const std::string& channelName, bool forcePlayInPause) {
  if (pause && !forcePlayInPause) return;
  lastEffect_ = channelName;
  ++effectsPlayed_;
}

void SoundManager::PlayGUIEffect(const std::string& channelName) {
  PlayEffect(channelName, true);
}

void SoundManager::MoveToChannel1() {
  if (!masterMusic) return;
  SetMuted(kMusic, false);
  SetMuted(kMusicChannel2, true);
}

void SoundManager::MoveToChannel2() {
  if (!masterMusic) return;
  SetMuted(kMusic, true);
  SetMuted(kMusicChannel2, false);
}

void SoundManager::MainMute() {
  SetMuted(kMusic, true);
  SetMuted(kMusicChannel2, true);
}

void SoundManager::EffectMute() {
  SetMuted(kEffects, true);
  SetMuted(kInterface, true);
}

void SoundManager::MuteOnlyEffect() {
  SetMuted(kEffects, true);
}

void SoundManager::UnMuteOnlyEffect() {
  effectMaster = PlayerPrefs::GetInt(PrefKeys::EFFECT_VOLUME,
                                     GlobalSettings::DEFAULT_HASEFFECTSOUNDACTIVE) == 1;
  if (effectMaster) SetMuted(kEffects, false);
}

bool SoundManager::IsMuted(std::string_view group) const {
  auto it = mixerMuted_.find(group);
  return it != mixerMuted_.end() && it->second;
}

void SoundManager::SetMuted(const std::string& group, bool muted) {
  mixerMuted_[group] = muted;
}

ZG_REGISTER_COMPONENT(SoundManager);

}  // namespace zg::_02_Scripts::GameManager

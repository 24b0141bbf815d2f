// The long-lived owner of the game's audio routing: named effect channels (one sound source
// each), the music on two mixer channels, and the music and effects switches kept in the
// preference store.
//
// The mixer (assets/audio/Main.json) has four groups driven by exposed parameters:
//   "MusicVolume"          music of play (group Music1)
//   "MusicVolumeChannel2"  music under overlays: pause menus, end screens (group Music2)
//   "effectVolume"         the dog, creatures, pick-ups and level objects (group Effects)
//   "GUIVolume"            buttons, panels and the curtain (group Interface)
// Music sources play into the group "Music", which feeds both music channels; muting one
// channel's parameter leaves the music heard through the other, so MoveToChannel1 and
// MoveToChannel2 swap between them. Muting sets a parameter to -80 dB; unmuting clears it, so
// the group returns to the mixer's own level.
//
// Other code plays effects by name:
//   if (auto* sound = SoundManager::Instance()) sound->PlayEffect("bark");
// A name without a registered channel plays nothing.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/singleton.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "shell/event_controller.h"

namespace zg::_02_Scripts::General {

// One effect channel as the scene lists it: the name, the source that plays it and its clip.
struct SourceDictionary {
  std::string key;
  engine::Ref<engine::AudioSource> source;
  engine::AudioClipPtr clip;

  template <class F>
  static void Reflect(F& f) {
    f.Field("key", &SourceDictionary::key);
    f.Field("source", &SourceDictionary::source);
    f.Field("clip", &SourceDictionary::clip);
  }
};

}  // namespace zg::_02_Scripts::General

namespace zg::_02_Scripts::GameManager {

class SoundManager : public lib::Singleton<SoundManager> {
 public:
  // A level sound source whose playing follows the music switch (configureVolume).
  struct SoundDescriptor {
    engine::Ref<engine::AudioSource> source;
    bool loop = false;

    template <class F>
    static void Reflect(F& f) {
      f.Field("source", &SoundDescriptor::source);
      f.Field("loop", &SoundDescriptor::loop);
    }
  };

  engine::Ref<engine::AudioSource> mainSoundSource;     // set in the scene: the menu music
  engine::AudioClipPtr mainClip;                        // set in the scene
  engine::Ref<engine::AudioSource> musicPlayingSource;  // the game music (SetMusicPlayingSource)
  // The effect channels by name; the scene's are added at the first frame.
  std::map<std::string, engine::Ref<engine::AudioSource>, std::less<>> effectsChannels;
  // Set in the scene: the channels registered at the first frame.
  std::vector<General::SourceDictionary> basicEffectsChannels;
  engine::AudioMixerPtr _audioMixer;  // set in the scene ("Main")
  bool masterMusic = true;            // music on
  bool effectMaster = true;           // effects on
  bool pause = false;                 // set in the scene; while true only forced effects play

  void Start() override;

  // Plays the channel's source from its start; nothing while paused (unless forced) or for a
  // name without a channel.
  void PlayEffect(const std::string& channelName, bool forcePlayInPause = false);
  void PlayGUIEffect(const std::string& channelName);
  // These act on a registered channel; a name without one logs an error and does nothing.
  void StopEffect(const std::string& channelName);
  void PauseEffect(const std::string& channelName);
  void SetPitch(const std::string& channelName, float pitch);
  void SetVolume(const std::string& channelName, float volume);

  // Registers a channel. The same source already holding the same clip under that name
  // changes nothing; otherwise any old registration goes and the clip (when given) is put on
  // the source.
  void SetEffectsChannels(const std::string& channelName, engine::AudioSource* channel,
                          const engine::AudioClipPtr& clip);
  void SetEffectsChannels(const std::vector<General::SourceDictionary>& channels);

  void SetMainClip(const engine::AudioClipPtr& clip);
  void SetMusicPlayingSource(engine::AudioSource* source, const engine::AudioClipPtr& clip);
  void PlayGameMusic();
  void StopGameMusic();

  void MoveToChannel1();
  void MoveToChannel2();
  void PauseMainMusic();
  void StartMainMusic();
  void MainMute();
  void EffectMute();
  void MuteOnlyEffect();
  void UnMuteOnlyEffect();

  // The switches: music, effects, and all sound at once (the last two raise no event).
  void MasterOnOff();
  void EffectOnOff();
  void FullOff();
  void FullOn();
  bool GetMaster() const { return masterMusic; }
  bool GetEffect() const { return effectMaster; }

  void configureVolume(const SoundDescriptor& descriptor);

  // Whether an exposed parameter of the mixer ("MusicVolume", "MusicVolumeChannel2",
  // "effectVolume", "GUIVolume") is at -80 dB; false without a mixer.
  bool IsMuted(std::string_view parameter) const;
  // The last effect a caller asked to play (not held back by the pause), whether or not a
  // channel has that name, and how many were asked for.
  const std::string& lastEffect() const { return lastEffect_; }
  int effectsPlayed() const { return effectsPlayed_; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("mainSoundSource", &SoundManager::mainSoundSource);
    f.Field("mainClip", &SoundManager::mainClip);
    f.Field("musicPlayingSource", &SoundManager::musicPlayingSource);
    f.Field("basicEffectsChannels", &SoundManager::basicEffectsChannels);
    f.Field("_audioMixer", &SoundManager::_audioMixer);
    f.Field("pause", &SoundManager::pause);
    f.Method("PlayGUIEffect", &SoundManager::PlayGUIEffect);
    f.Method("MoveToChannel1", &SoundManager::MoveToChannel1);
    f.Method("MoveToChannel2", &SoundManager::MoveToChannel2);
    f.Method("PauseMainMusic", &SoundManager::PauseMainMusic);
    f.Method("StartMainMusic", &SoundManager::StartMainMusic);
    f.Method("PlayGameMusic", &SoundManager::PlayGameMusic);
    f.Method("StopGameMusic", &SoundManager::StopGameMusic);
    f.Method("MasterOnOff", &SoundManager::MasterOnOff);
    f.Method("EffectOnOff", &SoundManager::EffectOnOff);
    f.Method("FullOff", &SoundManager::FullOff);
    f.Method("FullOn", &SoundManager::FullOn);
  }

 private:
  void Mute(const char* parameter);
  void UnMute(const char* parameter);
  engine::AudioSource* Channel(const std::string& channelName, const char* operation) const;

  EventController _eventController;  // raiser of "mute"
  std::string lastEffect_;
  int effectsPlayed_ = 0;
};

}  // namespace zg::_02_Scripts::GameManager

// The long-lived owner of the game's audio routing: music on two mixer channels, sound effects
// and interface sounds, with the music and effects switches kept in the preference store.
// The audio layer is not there yet, so this keeps the switches and the mixer groups' mute state
// and remembers the effects asked for; the channels and sources arrive with it.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "shell/event_controller.h"
#include "shell/singleton.h"

namespace zg::_02_Scripts::GameManager {

class SoundManager : public lib::Singleton<SoundManager> {
 public:
  bool masterMusic = true;   // music on
  bool effectMaster = true;  // effects on
  bool pause = false;        // set in the scene; while true only forced effects play

  void Start() override;

  void PlayEffect(const std::string& channelName, bool forcePlayInPause = false);
  void PlayGUIEffect(const std::string& channelName);
  void MoveToChannel1();
  void MoveToChannel2();
  void MainMute();
  void EffectMute();
  void MuteOnlyEffect();
  void UnMuteOnlyEffect();
  bool GetMaster() const { return masterMusic; }
  bool GetEffect() const { return effectMaster; }

  // Whether a mixer group ("MusicVolume", "MusicVolumeChannel2", "effectVolume", "GUIVolume")
  // is muted.
  bool IsMuted(std::string_view group) const;
  // The last effect a caller asked to play, and how many were asked for.
  const std::string& lastEffect() const { return lastEffect_; }
  int effectsPlayed() const { return effectsPlayed_; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("pause", &SoundManager::pause);
  }

 private:
  void SetMuted(const std::string& group, bool muted);

  EventController _eventController;  // raiser of "mute"
  std::map<std::string, bool, std::less<>> mixerMuted_;
  std::string lastEffect_;
  int effectsPlayed_ = 0;
};

}  // namespace zg::_02_Scripts::GameManager

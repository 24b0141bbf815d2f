// The sound steps the level controller's parts share (abs_level_controller_*.cpp): an effect,
// and the move between the mixer's channel 1 (play) and channel 2 (menus and panels). Each
// does nothing when there is no sound manager (a level scene opened on its own).
#pragma once

#include <string>

#include "shell/sound_manager.h"

namespace zg::level_controller_sound {

inline _02_Scripts::GameManager::SoundManager* Sound() {
  return _02_Scripts::GameManager::SoundManager::Instance();
}

inline void PlayEffect(const std::string& channel, bool forcePlayInPause = false) {
  if (auto* sound = Sound()) sound->PlayEffect(channel, forcePlayInPause);
}
inline void MoveToChannel1() {
  if (auto* sound = Sound()) sound->MoveToChannel1();
}
inline void MoveToChannel2() {
  if (auto* sound = Sound()) sound->MoveToChannel2();
}

}  // namespace zg::level_controller_sound

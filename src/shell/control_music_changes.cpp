#include "shell/control_music_changes.h"

#include <array>

#include "platform/core/component_registry.h"

namespace zg::_02_Scripts::BonusLevels {

void ControlMusicChanges::SetVolumes(int heard) {
  const std::array<engine::AudioSource*, 4> channels = {channel_1.get(), channel_2.get(),
                                                        channel_3.get(), channel_4.get()};
  for (std::size_t i = 0; i < channels.size(); ++i) {
    if (channels[i] != nullptr) {
      channels[i]->volume = static_cast<int>(i) + 1 == heard ? 1.0f : 0.0f;
    }
  }
}

void ControlMusicChanges::Start() {
  SetVolumes(1);
  // Started in one go so the layers stay in step.
  for (engine::AudioSource* channel :
       {channel_1.get(), channel_2.get(), channel_3.get(), channel_4.get()}) {
    if (channel != nullptr) channel->Play();
  }
}

void ControlMusicChanges::Update() {
  if (currentLevel == newTrackLevel) return;
  if (newTrackLevel >= 1 && newTrackLevel <= 4) SetVolumes(newTrackLevel);
  currentLevel = newTrackLevel;
}

void ControlMusicChanges::IncreaseLevel() {
  ++newTrackLevel;
}

ZG_REGISTER_COMPONENT(ControlMusicChanges);

}  // namespace zg::_02_Scripts::BonusLevels

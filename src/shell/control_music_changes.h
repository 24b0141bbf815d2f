// Layered music of a bonus level: four tracks start together and stay in step; one is heard at a
// time, and IncreaseLevel brings in the next one on the following frame.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace zg::_02_Scripts::BonusLevels {

class ControlMusicChanges : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> channel_1;
  engine::Ref<engine::AudioSource> channel_2;
  engine::Ref<engine::AudioSource> channel_3;
  engine::Ref<engine::AudioSource> channel_4;
  int currentLevel = 1;   // the track heard now
  int newTrackLevel = 1;  // the track asked for

  // Volumes 1, 0, 0, 0 and all four tracks playing from their start.
  void Start() override;
  // Switches the volumes when a new track was asked for; a level outside 1 to 4 keeps them.
  void Update() override;

  void IncreaseLevel();

  template <class F>
  static void Reflect(F& f) {
    f.Field("channel_1", &ControlMusicChanges::channel_1);
    f.Field("channel_2", &ControlMusicChanges::channel_2);
    f.Field("channel_3", &ControlMusicChanges::channel_3);
    f.Field("channel_4", &ControlMusicChanges::channel_4);
    f.Method("IncreaseLevel", &ControlMusicChanges::IncreaseLevel);
  }

 private:
  void SetVolumes(int heard);
};

}  // namespace zg::_02_Scripts::BonusLevels

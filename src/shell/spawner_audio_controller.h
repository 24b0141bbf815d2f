// Gives the sound source of a spawned object one clip picked at random from a list, so copies
// of the same object do not all sound alike.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace zg::_02_Scripts::General {

class SpawnerAudioController : public engine::Component {
 public:
  std::vector<engine::AudioClipPtr> randomSounds;  // set in the scene

  // Picks the clip before the source's own start, so a source that plays on awake plays it.
  // Without clips or without a source it logs a warning naming the object.
  void Awake() override;

  int chosenIndex() const { return value; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("randomSounds", &SpawnerAudioController::randomSounds);
  }

 private:
  int value = 0;
};

}  // namespace zg::_02_Scripts::General

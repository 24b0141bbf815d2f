// Keeps the sound sources of a level object quiet while the music is off and while the game is
// paused: muted at creation when the music is off, muted on pause, unmuted on resume only when
// the music is on.
#pragma once

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace zg {

class SourceLoad : public engine::Component {
 public:
  std::vector<engine::Ref<engine::AudioSource>> _audioSources;  // the sources on this object
  bool exist = false;                                           // there is at least one
  bool hasSound = false;  // the music was on when last looked at

  void Awake() override;
  void Start() override;

  template <class F>
  static void Reflect(F&) {}

 private:
  void OnPause(bool isPaused);
  void SetMuted(bool muted);
};

}  // namespace zg

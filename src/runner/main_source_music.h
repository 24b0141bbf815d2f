// The music of the camp and of the runner, on the sound manager's main source (the one the menu
// music plays on). The home gives that source its country's clip, which stops it, and nothing
// starts it again: on the camp's start this component puts `clip` on it (none: the sound
// manager's own menu music) and plays it unless it already plays that clip. The runner names its
// own music, so only one music plays there; the camp's component brings the menu music back.
// Muting music is the mixer's work, so a muted player hears nothing either way.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace zg::_02_Scripts::Runner {

class MainSourceMusic : public engine::Component {
 public:
  engine::AudioClipPtr clip;  // none: the sound manager's mainClip

  void Start() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("clip", &MainSourceMusic::clip);
  }
};

}  // namespace zg::_02_Scripts::Runner

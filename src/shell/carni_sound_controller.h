// The carnivorous plant's voice, driven by its animation's events: snoring while idle, a bite,
// and the sound of its closing. A source turned down to silence plays nothing new.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace zg {

class CarniSoundController : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> source;
  engine::AudioClipPtr _bite;
  engine::AudioClipPtr _snore;
  engine::AudioClipPtr _begin;
  engine::AudioClipPtr _end;

  // The snore, over and over until another sound replaces it; nothing at volume 0.
  void PlayIdle();
  // Once each; nothing below volume 0.01.
  void PlayBite();
  void PlayEnd();
  // The opening makes no sound of its own.
  void PlayBegin();

  template <class F>
  static void Reflect(F& f) {
    f.Field("source", &CarniSoundController::source);
    f.Field("_bite", &CarniSoundController::_bite);
    f.Field("_snore", &CarniSoundController::_snore);
    f.Field("_begin", &CarniSoundController::_begin);
    f.Field("_end", &CarniSoundController::_end);
    f.Method("PlayIdle", &CarniSoundController::PlayIdle);
    f.Method("PlayBite", &CarniSoundController::PlayBite);
    f.Method("PlayEnd", &CarniSoundController::PlayEnd);
    f.Method("PlayBegin", &CarniSoundController::PlayBegin);
  }

 private:
  void PlayOnce(const engine::AudioClipPtr& clip);
};

}  // namespace zg

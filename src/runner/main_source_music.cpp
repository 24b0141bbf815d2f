#include "runner/main_source_music.h"

#include "platform/audio/audio_source.h"
#include "platform/core/component_registry.h"
#include "shell/sound_manager.h"

namespace zg::_02_Scripts::Runner {

void MainSourceMusic::Start() {
  auto* sound = GameManager::SoundManager::Instance();
  if (sound == nullptr) return;
  engine::AudioSource* source = sound->mainSoundSource.get();
  if (source == nullptr) return;
  const engine::AudioClipPtr music = clip ? clip : sound->mainClip;
  if (!music) return;
  const bool same = source->clip && source->clip->name() == music->name();
  if (same && source->isPlaying()) return;
  sound->SetMainClip(music);
  source->Play();
}

ZG_REGISTER_COMPONENT(MainSourceMusic);

}  // namespace zg::_02_Scripts::Runner

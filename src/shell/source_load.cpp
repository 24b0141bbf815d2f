#include "shell/source_load.h"

#include "common/event_manager.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "shell/sound_manager.h"

namespace zg {

using _02_Scripts::GameManager::SoundManager;

void SourceLoad::Awake() {
  _audioSources.clear();
  for (engine::AudioSource* source : gameObject().GetComponents<engine::AudioSource>()) {
    _audioSources.emplace_back(source);
  }
  exist = !_audioSources.empty();
  if (const SoundManager* sound = SoundManager::Instance()) {
    hasSound = sound->GetMaster();
    SetMuted(!hasSound);
  }
}

void SourceLoad::Start() {
  if (!exist) return;
  EventManager::AddListener(
      _02_Scripts::General::EventName::pause, [this](bool isPaused) { OnPause(isPaused); },
      engine::Ref<engine::Object>(this));
}

void SourceLoad::OnPause(bool isPaused) {
  // The music switch may have moved in the pause menu, so it is read again here.
  if (const SoundManager* sound = SoundManager::Instance()) hasSound = sound->GetMaster();
  if (isPaused || hasSound) SetMuted(isPaused);
}

void SourceLoad::SetMuted(bool muted) {
  for (const auto& source : _audioSources) {
    if (source) source->mute = muted;
  }
}

ZG_REGISTER_COMPONENT(SourceLoad);

}  // namespace zg

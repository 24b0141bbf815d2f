#include "shell/spawner_audio_controller.h"

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"

namespace zg::_02_Scripts::General {

namespace {
int RandomIndex(int count) {
  return engine::Random::Range(0, count - 1);
}
}  // namespace

void SpawnerAudioController::Awake() {
  std::string error;
  if (randomSounds.empty()) {
    error = "randomSounds has no clips";
  } else if (auto* source = GetComponent<engine::AudioSource>(); source == nullptr) {
    error = "no sound source on the object";
  } else {
    value = RandomIndex(static_cast<int>(randomSounds.size()));
    source->clip = randomSounds[static_cast<std::size_t>(value)];
    return;
  }
  engine::Log::Warning("Unable to set random sound to " + gameObject().name() + " (" + error + ")");
}

ZG_REGISTER_COMPONENT(SpawnerAudioController);

}  // namespace zg::_02_Scripts::General

#include "shell/carni_sound_controller.h"

#include "platform/core/component_registry.h"

namespace zg {

namespace {
constexpr float kAudible = 0.01f;
}

void CarniSoundController::PlayIdle() {
  if (!source || source->volume == 0.0f) return;
  source->clip = _snore;
  source->loop = true;
  source->Play();
}

void CarniSoundController::PlayOnce(const engine::AudioClipPtr& clip) {
  if (!source || source->volume < kAudible) return;
  source->clip = clip;
  source->loop = false;
  source->Play();
}

void CarniSoundController::PlayBite() {
  PlayOnce(_bite);
}

void CarniSoundController::PlayEnd() {
  PlayOnce(_end);
}

void CarniSoundController::PlayBegin() {}

ZG_REGISTER_COMPONENT(CarniSoundController);

}  // namespace zg

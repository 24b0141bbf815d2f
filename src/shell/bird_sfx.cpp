#include "shell/bird_sfx.h"

#include "platform/core/component_registry.h"
#include "shell/sound_manager.h"

namespace zg {

using _02_Scripts::GameManager::SoundManager;

void BirdSFX::Scream() {
  if (auto* sound = SoundManager::Instance()) sound->PlayEffect("BirdScream");
}

void BirdSFX::Wings() {
  if (auto* sound = SoundManager::Instance()) sound->PlayEffect("BirdWings");
}

ZG_REGISTER_COMPONENT(BirdSFX);

}  // namespace zg

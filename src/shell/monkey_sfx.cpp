#include "shell/monkey_sfx.h"

#include "platform/core/component_registry.h"
#include "shell/sound_manager.h"

namespace zg {

using _02_Scripts::GameManager::SoundManager;

namespace {
void Play(const char* channelName) {
  if (auto* sound = SoundManager::Instance()) sound->PlayEffect(channelName);
}
}  // namespace

void MonkeySFX::Steps() {
  Play("MonkeySteps");
}

void MonkeySFX::Scream() {
  Play("MonkeyScream");
}

void MonkeySFX::Exit() {
  Play("MonkeyExit");
}

ZG_REGISTER_COMPONENT(MonkeySFX);

}  // namespace zg

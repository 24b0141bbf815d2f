#include "environment/triggers/triggered_actions.h"

#include <cstddef>

#include "platform/base/random.h"
#include "platform/core/component_registry.h"
#include "shell/sound_manager.h"

namespace zg::_02_Scripts::Environment::TriggeredAction {

namespace {
// The only index of a one-item list, or a random one from 0 to count - 1.
std::size_t PickIndex(std::size_t count) {
  if (count <= 1) return 0;
  return static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(count) - 1));
}
}  // namespace

void AudioTriggeredAction::ExecuteAction() {
  if (playOnce && _alreadyExecuted) return;
  if (!randomEffectsNames.empty()) {
    _effectName = randomEffectsNames[PickIndex(randomEffectsNames.size())];
    if (auto* sound = GameManager::SoundManager::Instance()) sound->PlayEffect(_effectName, false);
  }
  if (engine::AudioSource* source = audioSource.get(); source != nullptr && !randomClips.empty()) {
    source->clip = randomClips[PickIndex(randomClips.size())];
    source->Play();
  }
  if (playOnce) _alreadyExecuted = true;
}

void ColliderTriggeredAction::ExecuteAction() {
  for (const auto& collider : colliders) {
    if (collider) collider->set_enabled(enabledValue);
  }
}

void KinematicTriggeredAction::ExecuteAction() {
  for (const auto& body : rigidBodiesToChange) {
    if (body) body->set_isKinematic(kinematicValue);
  }
}

void ParticlesTriggeredAction::ExecuteAction() {
  if (playOnce && _counter > 0) return;
  ++_counter;
  for (const auto& particles : particlesList) {
    if (!particles) continue;
    if (enabledValue) {
      particles->Play();
    } else {
      particles->Stop();
    }
  }
}

ZG_REGISTER_COMPONENT(AudioTriggeredAction);
ZG_REGISTER_COMPONENT(ColliderTriggeredAction);
ZG_REGISTER_COMPONENT(KinematicTriggeredAction);
ZG_REGISTER_COMPONENT(ParticlesTriggeredAction);

}  // namespace zg::_02_Scripts::Environment::TriggeredAction

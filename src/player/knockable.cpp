#include "player/knockable.h"

#include <exception>
#include <string>

#include "common/enums.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/core/component_registry.h"
#include "platform/rendering/camera.h"
#include "player/dog_skills.h"
#include "player/player_behaviour.h"
#include "player/power_up_effects.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"

namespace zg::_02_Scripts::Player {

namespace {

using GameManagerType = ::zg::_02_Scripts::GameManager::GameManager;
using SoundManagerType = ::zg::_02_Scripts::GameManager::SoundManager;
using General::EventLevel;

int Draw3() {
  return engine::Random::Range(0, 2);
}

}  // namespace

void Knockable::Start() {
  if (sMeshRenderer) {
    baseMaterial = sMeshRenderer->sharedMaterial();
    _hasMeshRenderer = true;
  }
  if (PlayerBehaviour* dog = PlayerBehaviour::Instance()) _animator = dog->animator;
  if (engine::Camera* eye = engine::Camera::main()) {
    _shakeScript = engine::Ref<engine::CameraRig>(eye->GetComponent<engine::CameraRig>());
  }
  _hasShakeScript = static_cast<bool>(_shakeScript);
  _hasStars = static_cast<bool>(knockedOutStars);
  _hasBaseMaterial = baseMaterial != nullptr;
  _hasImmuneMaterial = immuneMaterial != nullptr;
}

void Knockable::KO() {
  // 1. Overlapping hazards cost at most one heart per immune period; the invincibility
  // power-up's shield turns every knock-out away.
  if (immune || DogShield::IsShielded()) return;
  PlayerBehaviour* dog = PlayerBehaviour::Instance();
  // 2. The knock-out look.
  if (_animator) {
    for (const auto& var : KOAnimVars) _animator->SetBool(var.name, var.value);
  }
  // 3. The stunned animation of the side the dog faces.
  const bool facingRight = dog == nullptr || dog->direction == 1;
  SetStunned(!facingRight, facingRight);
  // 4. Particles.
  for (const auto& particles : knockedOutParticles) {
    if (particles) particles->Play();
  }
  // 5. One of the three hit sounds.
  if (SoundManagerType* sound = SoundManagerType::Instance()) {
    static const char* const kHits[] = {"dogHitB", "dogHitC", "dogHitA"};
    sound->PlayEffect(kHits[Draw3()]);
  }
  // 6. Stars and the camera shake.
  if (_hasStars && knockedOutStars) knockedOutStars->SetActive(true);
  if (_hasShakeScript && _shakeScript) _shakeScript->Shake(0);
  // 7.
  immune = true;
  // 8.
  if (DogSkills* skills = DogSkills::Instance()) skills->StopDig();
  // 9. The lost heart; a failing receiver does not stop the knock-out.
  if (GameManagerType* gm = GameManagerType::Instance()) {
    try {
      gm->LevelEvent(EventLevel::EnergyDown);
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("Unable to set EnergyDown (") + e.what() + ")");
    }
  } else {
    engine::Log::Warning("Unable to set EnergyDown (no game manager)");
  }
  // 10.
  if (dog != nullptr) dog->Freeze();
  // 11. The timeline. Without a stop time the dog stays frozen and immune.
  if (timeStopped > 0.0f) {
    StartCoroutine(UnFreezeAfter(timeStopped));
    StartCoroutine(ClearStunnedAfter(timeStunned));
    StartBlink();
    StartImmuneTimer(timeImmune);
  }
}

void Knockable::SetImmune(bool isRevival) {
  immune = true;
  StartBlink();
  StartImmuneTimer(isRevival ? timeImmuneRevival : timeImmune);
}

void Knockable::SetStunned(bool left, bool right) {
  if (!_animator) return;
  _animator->SetBool(StunnedL, left);
  _animator->SetBool(StunnedR, right);
}

void Knockable::StartBlink() {
  if (_blinkRoutine) StopCoroutine(_blinkRoutine);
  _blinkRoutine = StartCoroutine(Blink());
}

void Knockable::StartImmuneTimer(float seconds) {
  if (_immuneRoutine) StopCoroutine(_immuneRoutine);
  _immuneRoutine = StartCoroutine(ImmuneTimer(seconds));
}

engine::Routine Knockable::UnFreezeAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (PlayerBehaviour* dog = PlayerBehaviour::Instance()) dog->UnFreeze();
  if (_hasStars && knockedOutStars) knockedOutStars->SetActive(false);
  SetStunned(false, false);
}

engine::Routine Knockable::ClearStunnedAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  SetStunned(false, false);
}

engine::Routine Knockable::ImmuneTimer(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  immune = false;
}

engine::Routine Knockable::Blink() {
  if (_hasBaseMaterial) co_await engine::NextFrame{};
  while (true) {
    const bool skin = _hasMeshRenderer && sMeshRenderer;
    if (!immune) {
      if (skin && _hasBaseMaterial) sMeshRenderer->set_sharedMaterial(baseMaterial);
      break;
    }
    _i += 1;
    if (skin && _hasBaseMaterial && _hasImmuneMaterial) {
      sMeshRenderer->set_sharedMaterial(_i % 2 == 0 ? immuneMaterial : baseMaterial);
    }
    co_await engine::WaitForSeconds{timeForMaterialChange};
  }
}

ZG_REGISTER_COMPONENT(Knockable);

}  // namespace zg::_02_Scripts::Player

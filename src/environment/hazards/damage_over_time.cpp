#include "environment/hazards/damage_over_time.h"

#include <exception>
#include <string>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "player/dog_skills.h"
#include "player/player_behaviour.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"

namespace zg::_02_Scripts::Environment {

namespace {
constexpr const char* kPlayerTag = "Player";
constexpr const char* kWaterWalk = "WaterWalk";

// The Knockable of the collider's object, else of the body it belongs to.
Player::Knockable* KnockableOf(const engine::Collider& collider) {
  if (auto* knock = collider.GetComponent<Player::Knockable>()) return knock;
  if (engine::Rigidbody* body = collider.attachedRigidbody()) {
    return body->GetComponent<Player::Knockable>();
  }
  return nullptr;
}
}  // namespace

void DamageOverTime::Start() {
  _hasBaseMaterial = static_cast<bool>(_baseMaterial);
  _hasRenderer = static_cast<bool>(_sMeshRenderer);
}

void DamageOverTime::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(kPlayerTag)) return;
  if (isWater) {
    if (auto* skills = Player::DogSkills::Instance()) skills->isInWater = true;
  }
  if (damageType == General::DamageType::Energy) _knockScript = KnockableOf(other);
  ActivateDamage();
}

void DamageOverTime::ActivateDamage() {
  _damage = true;
  if (damageType == General::DamageType::Stamina) {
    StartCoroutine(StaminaRoutine());
    return;
  }
  if (Player::Knockable* knock = _knockScript.get()) {
    _baseMaterial = knock->baseMaterial;
    _damageMaterial = knock->immuneMaterial;
    _sMeshRenderer = knock->sMeshRenderer;
    _timeForMaterialChange = knock->timeForMaterialChange;
    _disappearDuration = knock->disappearDuration;
  }
  StartCoroutine(EnergyRoutine());
  StartCoroutine(BlinkRoutine());
}

engine::Routine DamageOverTime::ReportRoutine(General::EventLevel event, const char* failureText) {
  while (_damage) {
    if (auto* manager = GameManager::GameManager::Instance()) {
      try {
        manager->LevelEvent(event);
      } catch (const std::exception& error) {
        engine::Log::Error(std::string(failureText) + error.what() + ")");
        co_return;
      }
    }
    co_await engine::WaitForSeconds{timeForDamage};
  }
}

engine::Routine DamageOverTime::EnergyRoutine() {
  co_await ReportRoutine(General::EventLevel::LowEnergyDown, "Unable to set EnergyDown (");
}

engine::Routine DamageOverTime::StaminaRoutine() {
  co_await ReportRoutine(General::EventLevel::StaminaDownWater, "Unable to set StaminaDown (");
}

engine::Routine DamageOverTime::BlinkRoutine() {
  // Both were noted at start, before any dog entered: a zone only blinks a skin it was given
  // beforehand.
  if (!_hasBaseMaterial || !_hasRenderer) co_return;
  while (_damage) {
    ++_i;
    if (engine::Renderer* skin = _sMeshRenderer.get()) {
      skin->set_sharedMaterial(_i % 2 == 0 ? _baseMaterial : _damageMaterial);
    }
    co_await engine::WaitForSeconds{_timeForMaterialChange};
  }
  if (engine::Renderer* skin = _sMeshRenderer.get()) skin->set_sharedMaterial(_baseMaterial);
}

void DamageOverTime::OnTriggerStay(engine::Collider& other) {
  if (!isWater || !other.CompareTag(kPlayerTag)) return;
  auto* player = Player::PlayerBehaviour::Instance();
  if (player == nullptr) return;
  auto* sound = GameManager::SoundManager::Instance();
  if (player->isRunning && !_isSoundPlaying) {
    if (sound != nullptr) sound->PlayEffect(kWaterWalk, false);
    _isSoundPlaying = true;
  } else if (!player->isRunning && _isSoundPlaying) {
    if (sound != nullptr) sound->PauseEffect(kWaterWalk);
    _isSoundPlaying = false;
  }
}

void DamageOverTime::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag(kPlayerTag)) EndDamage();
}

void DamageOverTime::OnDisable() {
  EndDamage();
}

void DamageOverTime::EndDamage() {
  _damage = false;
  if (isWater) {
    if (auto* skills = Player::DogSkills::Instance()) skills->isInWater = false;
    if (auto* sound = GameManager::SoundManager::Instance()) sound->StopEffect(kWaterWalk);
    _isSoundPlaying = false;
  }
  StopAllCoroutines();
}

ZG_REGISTER_COMPONENT(DamageOverTime);

}  // namespace zg::_02_Scripts::Environment

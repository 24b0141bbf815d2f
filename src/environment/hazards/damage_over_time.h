// Water or another harmful area: while the dog is inside it reports a level event at once and
// then every timeForDamage seconds (LowEnergyDown for Energy damage, StaminaDownWater for
// Stamina), until the dog leaves or the zone is disabled. A water zone also marks the dog as
// being in water and plays "WaterWalk" while the dog runs in it (paused while it stands).
#pragma once

#include "common/enums.h"
#include "environment/hazards/damage_type.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/physics/collider.h"
#include "platform/rendering/material.h"
#include "platform/rendering/renderer.h"
#include "player/knockable.h"

namespace zg::_02_Scripts::Environment {

class DamageOverTime : public engine::Component {
 public:
  General::DamageType damageType = General::DamageType::Energy;
  float timeForDamage = 2.0f;  // seconds between reports
  bool isWater = false;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDisable() override;

  // The dog is being hurt (for tests and tools).
  bool isDamaging() const { return _damage; }
  bool isSoundPlaying() const { return _isSoundPlaying; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("damageType", &DamageOverTime::damageType);
    f.Field("timeForDamage", &DamageOverTime::timeForDamage);
    f.Field("isWater", &DamageOverTime::isWater);
  }

 private:
  void ActivateDamage();
  void EndDamage();
  engine::Routine EnergyRoutine();
  engine::Routine StaminaRoutine();
  engine::Routine ReportRoutine(General::EventLevel event, const char* failureText);
  // Alternates the dog's skin between its base and damage materials while the dog is hurt.
  engine::Routine BlinkRoutine();

  engine::Ref<engine::Renderer> _sMeshRenderer;
  engine::MaterialPtr _baseMaterial;
  engine::MaterialPtr _damageMaterial;
  float _timeForMaterialChange = 0.25f;
  float _disappearDuration = 10.0f;
  bool _isSoundPlaying = false;
  int _i = 0;
  bool _damage = false;
  engine::Ref<Player::Knockable> _knockScript;
  bool _hasBaseMaterial = false;
  bool _hasRenderer = false;
};

}  // namespace zg::_02_Scripts::Environment

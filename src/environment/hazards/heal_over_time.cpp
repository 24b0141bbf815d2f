#include "environment/hazards/heal_over_time.h"

#include "platform/core/component_registry.h"
#include "shell/game_manager.h"

namespace zg::_02_Scripts::Environment {

void HealOverTime::OnTriggerEnter(engine::Collider& other) {
  // Once per entry of the dog's body: its bark reaching the spot heals nothing.
  if (other.CompareTag("Player")) StartCoroutine(Heal());
}

void HealOverTime::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag("Player")) StopAllCoroutines();
}

engine::Routine HealOverTime::Heal() {
  // Without a game manager (a scene tried on its own) there is nobody to heal.
  if (auto* manager = GameManager::GameManager::Instance()) {
    manager->LevelEvent(General::EventLevel::EnergyUp);
    manager->LevelEvent(General::EventLevel::StaminaReset);
  }
  co_return;
}

ZG_REGISTER_COMPONENT(HealOverTime);

}  // namespace zg::_02_Scripts::Environment

#include "runner/runner_level_controller.h"

#include <algorithm>

#include "platform/core/component_registry.h"
#include "runner/letter_runner_spawner.h"
#include "runner/runner_level_creator.h"

namespace zg::_02_Scripts::Runner {

std::string RunnerLevelController::GetLastLetter() const {
  if (_hasLetterO) return "O";
  if (_hasLetterX) return "X";
  if (_hasLetterI) return "I";
  if (_hasLetterG) return "G";
  return "";
}

void RunnerLevelController::NotifyLetter(LetterRunnerSpawner& spawner) {
  const auto listed = std::find(letterEvents.begin(), letterEvents.end(), &spawner);
  if (listed == letterEvents.end()) letterEvents.emplace_back(&spawner);
}

void RunnerLevelController::DeleteNotifyLetter(LetterRunnerSpawner& spawner) {
  std::erase_if(letterEvents, [&spawner](const engine::Ref<LetterRunnerSpawner>& listed) {
    return !listed || listed.get() == &spawner;
  });
}

void RunnerLevelController::TriggerNotifyLetter() {
  // A refresh may switch objects but never lists or removes spawners; copy anyway so a change
  // made by one cannot disturb the walk.
  const auto spawners = letterEvents;
  for (const auto& spawner : spawners) {
    if (spawner) spawner->resetElement();
  }
}

ZG_REGISTER_COMPONENT(RunnerLevelController);

}  // namespace zg::_02_Scripts::Runner

#include "runner/letter_runner_spawner.h"

#include <string>

#include "platform/core/component_registry.h"
#include "runner/runner_level_controller.h"

namespace zg::_02_Scripts::Runner {

namespace {
void Switch(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}
}  // namespace

void LetterRunnerSpawner::SetRunnerLevelController(RunnerLevelController* controller) {
  if (_runnerLevelController || controller == nullptr) return;
  _runnerLevelController = controller;
  controller->NotifyLetter(*this);
}

void LetterRunnerSpawner::resetElement() {
  for (const auto* letter : {&letterG, &letterI, &letterX, &letterO}) Switch(*letter, false);
  const std::string last = _runnerLevelController ? _runnerLevelController->GetLastLetter() : "";
  if (last.empty()) {
    Switch(letterG, true);
  } else if (last == "G") {
    Switch(letterI, true);
  } else if (last == "I") {
    Switch(letterX, true);
  } else if (last == "X") {
    Switch(letterO, true);
  } else {
    gameObject().SetActive(false);
  }
}

void LetterRunnerSpawner::OnDestroy() {
  if (auto* controller = _runnerLevelController.get()) controller->DeleteNotifyLetter(*this);
}

ZG_REGISTER_COMPONENT(LetterRunnerSpawner);

}  // namespace zg::_02_Scripts::Runner

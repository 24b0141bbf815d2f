#include "environment/helpers/puzzle_manager.h"

#include "environment/triggers/abs_triggered_action.h"
#include "environment/triggers/puzzle_triggered_action.h"
#include "platform/core/component_registry.h"

namespace zg::_02_Scripts::EventDriven {

void PuzzleManager::Start() {
  activatedObjects.assign(puzzleObjects.size(), false);
}

void PuzzleManager::ActivateTrigger(PuzzleTriggeredAction* trigger) {
  if (complete || trigger == nullptr) return;
  // A step reported before this manager's own start (a trigger on the first frame) finds the
  // flags ready.
  if (activatedObjects.size() != puzzleObjects.size()) {
    activatedObjects.assign(puzzleObjects.size(), false);
  }
  int index = -1;
  for (std::size_t i = 0; i < puzzleObjects.size(); ++i) {
    if (puzzleObjects[i].get() == trigger) {
      index = static_cast<int>(i);
      break;
    }
  }
  if (index < 0) return;
  if (ordered && index != currentIndex) {
    // A step out of order starts the puzzle over; the wrong step itself is not counted.
    activatedObjects.assign(activatedObjects.size(), false);
    for (const auto& step : puzzleObjects) {
      if (step) step->SetStatus(false);
    }
    currentIndex = 0;
    return;
  }
  // Unordered, a step already taken is not counted twice.
  if (activatedObjects[static_cast<std::size_t>(index)]) return;
  activatedObjects[static_cast<std::size_t>(index)] = true;
  trigger->SetStatus(true);
  ++currentIndex;
}

void PuzzleManager::Update() {
  if (currentIndex != static_cast<int>(activatedObjects.size())) return;
  complete = true;
  if (_finished) return;
  _finished = true;
  for (const auto& action : targets) {
    if (action) action->execute = true;
  }
}

ZG_REGISTER_COMPONENT(PuzzleManager);

}  // namespace zg::_02_Scripts::EventDriven

#include "environment/triggers/puzzle_triggered_action.h"

#include "environment/helpers/puzzle_manager.h"
#include "platform/core/component_registry.h"

namespace zg::_02_Scripts::Environment::TriggeredAction {

void PuzzleTriggeredAction::ExecuteAction() {
  if (isActive) return;
  if (EventDriven::PuzzleManager* manager = puzzleManager.get()) manager->ActivateTrigger(this);
}

ZG_REGISTER_COMPONENT(PuzzleTriggeredAction);

}  // namespace zg::_02_Scripts::Environment::TriggeredAction

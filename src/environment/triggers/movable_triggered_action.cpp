#include "environment/triggers/movable_triggered_action.h"

#include "pieces/configuration_error.h"
#include "platform/core/component_registry.h"

namespace zg::_02_Scripts::Environment::TriggeredAction {

void MovableTriggeredAction::ExecuteAction() {
  switch (movementType) {
    case General::MovementType::ToPoint: {
      if (movingToPointScripts.empty()) return;
      if (movingToPointScripts.size() == 1) {
        if (minWeight > 0.0f && weightManager) {
          const float weight = weightManager->currentWeight;
          if (weight >= minWeight && heavyTarget) {
            nextTarget = heavyTarget;
          } else if (weight < 0.001f && lightTarget) {
            nextTarget = lightTarget;
          } else {
            nextTarget.reset();
          }
        }
        if (nextTarget && movingToPointScripts.front()) {
          movingToPointScripts.front()->target = nextTarget;
        }
      }
      StartOrStop(movingToPointScripts);
      break;
    }
    case General::MovementType::Waypoints:
      StartOrStop(moveWaypointsScripts);
      break;
    case General::MovementType::OnAxis:
      StartOrStop(moveOnAxisScripts);
      break;
    case General::MovementType::Rotation:
      StartOrStop(rotationScripts);
      break;
  }
}

void CoordinatedTriggeredAction::ExecuteAction() {
  if (!coordinatedManager) {
    ReportConfigurationError(*this, "CoordinatedTriggeredAction",
                             "Coordinated Platforms Manager not configured");
    return;
  }
  coordinatedManager->EvaluateCoordinatedPositions();
}

ZG_REGISTER_COMPONENT(MovableTriggeredAction);
ZG_REGISTER_COMPONENT(CoordinatedTriggeredAction);

}  // namespace zg::_02_Scripts::Environment::TriggeredAction

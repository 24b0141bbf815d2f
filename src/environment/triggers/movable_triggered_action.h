// Starts (enabledValue true) or stops the movers of one kind. For movers to a point, a single
// mover may first be given a new target by the load on a scale: at least minWeight sends it to
// heavyTarget, an empty scale (below 0.001) to lightTarget, anything between leaves its target.
#pragma once

#include <cstdint>
#include <vector>

#include "environment/coordinated_platforms_manager.h"
#include "environment/movable/movable_on_axis.h"
#include "environment/movable/movable_to_point.h"
#include "environment/movable/movable_waypoints.h"
#include "environment/triggers/abs_triggered_action.h"
#include "environment/weight_manager.h"
#include "pieces/abs_movable.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace zg::_02_Scripts::General {

// Which movers a movable action drives. Stored as numbers in scene data.
enum class MovementType : std::int32_t {
  ToPoint = 0,
  Waypoints = 1,
  OnAxis = 2,
  Rotation = 3,
};

}  // namespace zg::_02_Scripts::General

namespace zg::_02_Scripts::Environment::TriggeredAction {

class MovableTriggeredAction : public AbsTriggeredAction {
 public:
  General::MovementType movementType = General::MovementType::ToPoint;
  std::vector<engine::Ref<MovableObjects::MovableToPoint>> movingToPointScripts;
  engine::Ref<engine::Transform> nextTarget;
  engine::Ref<engine::Transform> lightTarget;
  engine::Ref<engine::Transform> heavyTarget;
  float minWeight = 0.0f;
  engine::Ref<WeightManager> weightManager;
  std::vector<engine::Ref<MovableObjects::MovableWaypoints>> moveWaypointsScripts;
  std::vector<engine::Ref<MovableObjects::MovableOnAxis>> moveOnAxisScripts;
  // Any mover may be listed here (spinning parts, on-axis movers).
  std::vector<engine::Ref<MovableObjects::AbsMovable>> rotationScripts;

  template <class F>
  static void Reflect(F& f) {
    AbsTriggeredAction::Reflect(f);
    f.Field("movementType", &MovableTriggeredAction::movementType);
    f.Field("movingToPointScripts", &MovableTriggeredAction::movingToPointScripts);
    f.Field("nextTarget", &MovableTriggeredAction::nextTarget);
    f.Field("lightTarget", &MovableTriggeredAction::lightTarget);
    f.Field("heavyTarget", &MovableTriggeredAction::heavyTarget);
    f.Field("minWeight", &MovableTriggeredAction::minWeight);
    f.Field("weightManager", &MovableTriggeredAction::weightManager);
    f.Field("moveWaypointsScripts", &MovableTriggeredAction::moveWaypointsScripts);
    f.Field("moveOnAxisScripts", &MovableTriggeredAction::moveOnAxisScripts);
    f.Field("rotationScripts", &MovableTriggeredAction::rotationScripts);
  }

 protected:
  void ExecuteAction() override;

 private:
  template <class List>
  void StartOrStop(const List& movers) const {
    for (const auto& mover : movers) {
      if (!mover) continue;
      if (enabledValue) {
        mover->StartMovement();
      } else {
        mover->StopMovement();
      }
    }
  }
};

// Asks a balance to weigh its two platforms again and move them.
class CoordinatedTriggeredAction : public AbsTriggeredAction {
 public:
  engine::Ref<CoordinatedPlatformsManager> coordinatedManager;

  template <class F>
  static void Reflect(F& f) {
    AbsTriggeredAction::Reflect(f);
    f.Field("coordinatedManager", &CoordinatedTriggeredAction::coordinatedManager);
  }

 protected:
  // Without a manager: the error "Coordinated Platforms Manager not configured".
  void ExecuteAction() override;
};

}  // namespace zg::_02_Scripts::Environment::TriggeredAction

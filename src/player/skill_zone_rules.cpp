#include "player/skill_zone_rules.h"

#include "common/layers.h"
#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"

namespace zg::_02_Scripts::Player {

bool CountsForSkillZone(const engine::Collider& other) {
  return other.gameObject().layer() != Layers::kBark;
}

void SetSkillEnabled(DogSkills& skills, General::PlayerActionType actionType, bool value,
                     const engine::Component& zone) {
  switch (actionType) {
    case General::PlayerActionType::Dig:
      skills.SetIsDigEnabled(value);
      return;
    case General::PlayerActionType::Bark:
      skills.SetIsBarkingEnabled(value);
      return;
    case General::PlayerActionType::Sniff:
      skills.SetIsSniffingEnabled(value);
      return;
  }
  const engine::ComponentType* type = engine::ComponentRegistry::Of(zone);
  engine::Log::Errorf(
      "{} on '{}': field 'actionType' is {}, out of range (Dig 0, Bark 1, Sniff 2); the zone "
      "changes nothing",
      type != nullptr ? type->name : "skill zone", zone.gameObject().name(),
      static_cast<int>(actionType));
}

}  // namespace zg::_02_Scripts::Player

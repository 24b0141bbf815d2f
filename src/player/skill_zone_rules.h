// What the skill zones share: calling the setter of one skill of the dog, and the tutorial
// controller's operations for the teaching zones.
#pragma once

#include <string>
#include <string_view>

#include "common/enums.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "player/dog_skills.h"

namespace zg::_02_Scripts::Player {

// Whether a contact of `other` counts for an enabling zone. Any contact does, except the dog's
// bark collider's: it comes on and goes off with every bark, and its leaving must not take the
// skill away from a dog that is still inside.
bool CountsForSkillZone(const engine::Collider& other);

// Calls the enabling setter of `actionType` on `skills` with `value`. An action outside Dig,
// Bark and Sniff logs an error naming the zone and changes nothing.
void SetSkillEnabled(DogSkills& skills, General::PlayerActionType actionType, bool value,
                     const engine::Component& zone);

}  // namespace zg::_02_Scripts::Player

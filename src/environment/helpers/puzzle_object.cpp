#include "environment/helpers/puzzle_object.h"

#include "platform/core/component_registry.h"

namespace zg::_02_Scripts::EventDriven {

ZG_REGISTER_COMPONENT(PuzzleObject);

}  // namespace zg::_02_Scripts::EventDriven

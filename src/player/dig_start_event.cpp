#include "player/dig_start_event.h"

#include "platform/core/component_registry.h"

namespace zg::_02_Scripts::Player {

ZG_REGISTER_COMPONENT(DigStartEvent);

}  // namespace zg::_02_Scripts::Player

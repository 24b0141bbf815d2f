#include "player/sniff_start_event.h"

#include "platform/core/component_registry.h"

namespace zg::_02_Scripts::Player {

ZG_REGISTER_COMPONENT(SniffStartEvent);

}  // namespace zg::_02_Scripts::Player

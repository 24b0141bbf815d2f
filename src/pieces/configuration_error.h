// How the level pieces report a configuration error found at start: the fixed message, then
// the component and the object it sits on, as one error line of the log:
//
//   Time To Wait at Point must be the same size as Points (MovableWaypoints on 'Lift')
#pragma once

#include <string_view>

#include "platform/base/log.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace zg::_02_Scripts::Environment {

inline void ReportConfigurationError(const engine::Component& component,
                                     std::string_view componentType, std::string_view message) {
  engine::Log::Errorf("{} ({} on '{}')", message, componentType, component.gameObject().name());
}

}  // namespace zg::_02_Scripts::Environment

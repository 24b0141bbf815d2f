#include "level/load_scene_configure.h"

#include "platform/core/component_registry.h"

namespace zg {

ZG_REGISTER_COMPONENT(LoadSceneConfigure);

}  // namespace zg

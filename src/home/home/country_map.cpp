#include "home/home/country_map.h"

#include "platform/core/component_registry.h"

namespace zg {

ZG_REGISTER_COMPONENT(CountryMap);

}  // namespace zg

#include "shell/sound_character_controller.h"

#include "platform/core/component_registry.h"

namespace zg {

ZG_REGISTER_COMPONENT(SoundCharacterController);

}  // namespace zg

#include "home/home/pre_game_actions.h"

#include "platform/core/component_registry.h"

namespace zg {

void PreGameActions::Start() {
  if (!playButton) return;
  engine::Ref<PreGameActions> self(this);
  playButton->onClick.AddListener([self] {
    if (self) self->Play();
  });
}

void PreGameActions::Play() {
  if (mainLoop) mainLoop->GoHome();
  if (homeManager) homeManager->GoHome();
}

ZG_REGISTER_COMPONENT(PreGameActions);

}  // namespace zg

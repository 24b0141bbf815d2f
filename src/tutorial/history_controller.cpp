#include "tutorial/history_controller.h"

#include "platform/core/component_registry.h"
#include "shell/sound_manager.h"

namespace zg {

void HistoryController::Start() {
  if (!play) return;
  engine::Ref<HistoryController> self(this);
  playListener = play->onClick.AddListener([self] {
    if (self) self->Play();
  });
}

void HistoryController::OnDestroy() {
  if (play && playListener != 0) play->onClick.RemoveListener(playListener);
  playListener = 0;
}

void HistoryController::Play() {
  if (auto* sound = _02_Scripts::GameManager::SoundManager::Instance()) {
    sound->PlayEffect("buttonPlay");
  }
  // The callback may close this panel; run a copy.
  if (std::function<void()> action = finishedCallback) action();
}

ZG_REGISTER_COMPONENT(HistoryController);

}  // namespace zg

#include "shell/sound_button_controller.h"

#include "platform/core/component_registry.h"
#include "shell/sound_manager.h"

namespace zg {

using _02_Scripts::GameManager::SoundManager;

void SoundButtonController::Awake() {
  load();
  if (soundControlButton) {
    clickListener_ = soundControlButton->onClick.AddListener([this] { OnSoundControlClick(); });
  }
}

void SoundButtonController::OnDestroy() {
  if (soundControlButton && clickListener_ != 0) {
    soundControlButton->onClick.RemoveListener(clickListener_);
  }
  clickListener_ = 0;
}

void SoundButtonController::load() {
  const SoundManager* sound = SoundManager::Instance();
  if (sound == nullptr || !icon) return;
  icon->sprite = (sound->GetMaster() || sound->GetEffect()) ? soundOn : soundOff;
}

void SoundButtonController::OnSoundControlClick() {
  SoundManager* sound = SoundManager::Instance();
  if (sound == nullptr) return;
  if (sound->GetMaster() || sound->GetEffect()) {
    sound->FullOff();
  } else {
    sound->FullOn();
  }
  load();
  sound->PlayEffect("buttonNav");
}

ZG_REGISTER_COMPONENT(SoundButtonController);

}  // namespace zg

// The one button that switches all sound: its icon shows whether any sound is on, and a click
// turns everything off when something is on, or everything on when all is off.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_widgets.h"

namespace zg {

class SoundButtonController : public engine::Component {
 public:
  engine::Ref<engine::Button> soundControlButton;
  std::string soundOn;   // picture shown while music or effects are on
  std::string soundOff;  // picture shown while both are off
  engine::Ref<engine::Image> icon;

  // Shows the picture of the current state and binds the click.
  void Awake() override;
  void OnDestroy() override;

  // Shows soundOn when music or effects are on, otherwise soundOff.
  void load();
  // FullOff when music or effects are on, otherwise FullOn; then the icon and "buttonNav".
  void OnSoundControlClick();

  template <class F>
  static void Reflect(F& f) {
    f.Field("soundControlButton", &SoundButtonController::soundControlButton);
    f.Field("soundOn", &SoundButtonController::soundOn);
    f.Field("soundOff", &SoundButtonController::soundOff);
    f.Field("icon", &SoundButtonController::icon);
    f.Method("load", &SoundButtonController::load);
    f.Method("OnSoundControlClick", &SoundButtonController::OnSoundControlClick);
  }

 private:
  int clickListener_ = 0;
};

}  // namespace zg

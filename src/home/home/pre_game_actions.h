// The tap-to-play button of the pre-game panel: it leaves the pre-game state of the camp's main
// screen and of the home, whichever is set.
#pragma once

#include "home/home/home_manager.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/interface/ui_widgets.h"
#include "shell/main_loop_manager.h"

namespace zg {

class PreGameActions : public engine::Component {
 public:
  engine::Ref<engine::Button> playButton;
  engine::Ref<MainLoopManager> mainLoop;  // optional
  engine::Ref<HomeManager> homeManager;   // optional

  void Start() override;
  // What the play button does.
  void Play();

  template <class F>
  static void Reflect(F& f) {
    f.Field("playButton", &PreGameActions::playButton);
    f.Field("mainLoop", &PreGameActions::mainLoop);
    f.Field("homeManager", &PreGameActions::homeManager);
    f.Method("Play", &PreGameActions::Play);
  }
};

}  // namespace zg

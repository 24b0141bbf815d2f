// Development helper of the DevHUD scene: fills the level HUD with a play in progress (two
// hearts, some stamina spent, bones, gems, a balloon of three, two letters) and then, as a level
// controller would, runs the clock and takes a gem and a bone every 1.5 seconds, so the
// counters, the gem pop and the letters panel can be watched. The HUD's pause and power-up
// buttons log "[DevHUD] pause pressed" and "[DevHUD] power-ups pressed".
#pragma once

#include <string>

#include "level/gui/level_gui_controller.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"

namespace zg {

class LevelHUDDevPanel : public engine::Component {
 public:
  engine::Ref<LevelGUIController> hud;  // set in the scene
  float secondsPerPickup = 1.5f;        // a gem and a bone this often (scaled time)
  std::string letters = "GI";           // the letters taken so far, of "GIXO"
  float clockStart = 58.0f;             // seconds on the clock at start (01:30 is the target)

  void Start() override;
  void Update() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("hud", &LevelHUDDevPanel::hud);
    f.Field("secondsPerPickup", &LevelHUDDevPanel::secondsPerPickup);
    f.Field("letters", &LevelHUDDevPanel::letters);
    f.Field("clockStart", &LevelHUDDevPanel::clockStart);
  }

 private:
  void Refresh();

  LevelGUIController::CollectablesData collectables_;
  int bones_ = 42;
  float clock_ = 0.0f;
  float sincePickup_ = 0.0f;
};

}  // namespace zg

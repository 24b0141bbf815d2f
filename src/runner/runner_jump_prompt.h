// The runner's first-run prompt: a panel that names the jump control of the device the player
// uses ("TAP JUMP ..." for touch, "PRESS SPACE ..." on a keyboard, "PRESS A ..." on a controller)
// from the start of the run until the dog's first jump. The run goes on under it: the panel
// takes no pointer and pauses nothing. It shows once per player: the first jump sets the
// preference "RunnerJumpTutorial", and a player who has it never sees the panel again. A change
// of device or language while it is up words it again.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/interface/ui_graphics.h"

namespace zg::_02_Scripts::Runner {

class RunnerJumpPrompt : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;  // scene: switched on while the prompt is up
  engine::Ref<engine::Text> label;        // scene: the prompt's text

  void Start() override;
  void Update() override;

  bool showing() const { return showing_; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("panel", &RunnerJumpPrompt::panel);
    f.Field("label", &RunnerJumpPrompt::label);
  }

 private:
  void Word();
  void Hide();

  bool showing_ = false;
  int jumpsAtStart_ = 0;
  engine::InputDevice device_ = engine::InputDevice::Touch;
  std::string lang_;
};

}  // namespace zg::_02_Scripts::Runner

// MoveTutorial: the move instruction panel. Its label shows the text "moveTutorial" in upper
// case to a touch player and "useKeysToMove" with the keys (or the controller's d-pad) of the
// Horizontal axis to a keyboard or controller player; set at start, on every language change
// and when the player changes device.
#pragma once

#include "platform/core/component.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/interface/ui_graphics.h"

namespace zg {

class MoveTutorial : public engine::Component {
 public:
  engine::Ref<engine::Text> label;  // scene: the panel's text label

  void Start() override;
  // A panel shown again shows the texts of the device used meanwhile at once.
  void OnEnable() override { SetTexts(); }
  void Update() override;
  void SetTexts();

  template <class F>
  static void Reflect(F& f) {
    f.Field("label", &MoveTutorial::label);
  }

 private:
  engine::InputDevice shownFor_ = engine::InputDevice::Touch;
};

}  // namespace zg

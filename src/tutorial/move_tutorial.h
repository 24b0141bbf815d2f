// MoveTutorial: the move instruction panel. Its label shows the text "moveTutorial" in upper
// case, set at start and again on every language change.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/ui_graphics.h"

namespace zg {

class MoveTutorial : public engine::Component {
 public:
  engine::Ref<engine::Text> label;  // scene: the panel's text label

  void Start() override;
  void SetTexts();

  template <class F>
  static void Reflect(F& f) {
    f.Field("label", &MoveTutorial::label);
  }
};

}  // namespace zg

// MoveTutorial: the move instruction panel. Its label shows the text "moveTutorial" in upper
// case, set at start and again on every language change.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/interface/ui_graphics.h"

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

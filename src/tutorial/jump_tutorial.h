// JumpTutorial: the jump instruction panel. It has two lessons: the simple jump ("simpleJump"
// with "touchTheButton") and the high jump ("higherJump" with "keepTheButton"). All four parts
// are hidden when the panel is made; their texts are set at start, on every language change and
// when the player changes device: a keyboard or controller player reads the key to use
// ("pressKeyToJump", "holdKeyToJumpHigher") instead of the on-screen button's texts.
// jumpAnimator's bool "active" drives the pressed-button picture.
#pragma once

#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/interface/ui_graphics.h"

namespace zg {

class JumpTutorial : public engine::Component {
 public:
  engine::Ref<engine::GameObject> simpleJump;  // scene: the four parts
  engine::Ref<engine::GameObject> higherJump;
  engine::Ref<engine::GameObject> touchTheButton;
  engine::Ref<engine::GameObject> keepTheButton;
  engine::Ref<engine::Text> simpleJumpLabel;  // scene: their labels
  engine::Ref<engine::Text> higherJumpLabel;
  engine::Ref<engine::Text> touchTheButtonLabel;
  engine::Ref<engine::Text> keepTheButtonLabel;
  engine::Ref<engine::Animator> jumpAnimator;  // scene: bool "active"

  void Awake() override;
  void Start() override;
  // A panel shown again shows the texts of the device used meanwhile at once.
  void OnEnable() override { SetTexts(); }
  void Update() override;

  void ShowSimpleJump();
  void HideSimpleJump();
  void ShowHighJump();
  void HideHighJump();
  void SetActiveJump();
  void SetActiveClean();
  void ShowInstructions() {}
  void SetTexts();

  template <class F>
  static void Reflect(F& f) {
    f.Field("simpleJump", &JumpTutorial::simpleJump);
    f.Field("higherJump", &JumpTutorial::higherJump);
    f.Field("touchTheButton", &JumpTutorial::touchTheButton);
    f.Field("keepTheButton", &JumpTutorial::keepTheButton);
    f.Field("simpleJumpLabel", &JumpTutorial::simpleJumpLabel);
    f.Field("higherJumpLabel", &JumpTutorial::higherJumpLabel);
    f.Field("touchTheButtonLabel", &JumpTutorial::touchTheButtonLabel);
    f.Field("keepTheButtonLabel", &JumpTutorial::keepTheButtonLabel);
    f.Field("jumpAnimator", &JumpTutorial::jumpAnimator);
    f.Method("ShowSimpleJump", &JumpTutorial::ShowSimpleJump);
    f.Method("HideSimpleJump", &JumpTutorial::HideSimpleJump);
    f.Method("ShowHighJump", &JumpTutorial::ShowHighJump);
    f.Method("HideHighJump", &JumpTutorial::HideHighJump);
    f.Method("SetActiveJump", &JumpTutorial::SetActiveJump);
    f.Method("SetActiveClean", &JumpTutorial::SetActiveClean);
    f.Method("ShowInstructions", &JumpTutorial::ShowInstructions);
  }

 private:
  engine::InputDevice shownFor_ = engine::InputDevice::Touch;
};

}  // namespace zg

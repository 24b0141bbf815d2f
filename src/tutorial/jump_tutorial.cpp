#include "tutorial/jump_tutorial.h"

#include "common/event_manager.h"
#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "translate/control_hints.h"
#include "translate/locale_text.h"

namespace zg {

namespace {

using _10_Modules::Translate::LocaleText;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& label, const char* key, const char* fallback) {
  if (label) label->text = LocaleText::get(key, fallback, true);
}

}  // namespace

void JumpTutorial::Awake() {
  SetShown(simpleJump, false);
  SetShown(higherJump, false);
  SetShown(touchTheButton, false);
  SetShown(keepTheButton, false);
}

void JumpTutorial::Start() {
  // The bus skips the handler once this component is gone.
  EventManager::AddListener(
      _02_Scripts::General::EventName::changeLanguage, [this](bool) { SetTexts(); },
      engine::Ref<engine::Object>(this));
  SetTexts();
}

void JumpTutorial::Update() {
  if (engine::Input::lastDevice() != shownFor_) SetTexts();
}

void JumpTutorial::SetTexts() {
  using _10_Modules::Translate::HintText;
  shownFor_ = engine::Input::lastDevice();
  SetText(simpleJumpLabel, "simpleJump", "Try a Jump");
  SetText(higherJumpLabel, "higherJump", "Try to do a higher Jump");
  if (keepTheButtonLabel) {
    keepTheButtonLabel->text = HintText({"keepTheButton", "Keep the button Jump Pressed",
                                         "holdKeyToJumpHigher", "Hold {0} to jump higher", "Jump"},
                                        shownFor_, true);
  }
  if (touchTheButtonLabel) {
    touchTheButtonLabel->text = HintText(
        {"touchTheButton", "Touch the button", "pressKeyToJump", "Press {0} to jump", "Jump"},
        shownFor_, true);
  }
}

void JumpTutorial::ShowSimpleJump() {
  engine::Log::Debug("Show Jump Tutorial");
  SetShown(simpleJump, true);
  SetShown(touchTheButton, true);
}

void JumpTutorial::HideSimpleJump() {
  SetShown(simpleJump, false);
  SetShown(touchTheButton, false);
}

void JumpTutorial::ShowHighJump() {
  SetShown(higherJump, true);
  SetShown(keepTheButton, true);
}

void JumpTutorial::HideHighJump() {
  SetShown(higherJump, false);
  SetShown(keepTheButton, false);
}

void JumpTutorial::SetActiveJump() {
  if (jumpAnimator) jumpAnimator->SetBool("active", true);
}

void JumpTutorial::SetActiveClean() {
  if (jumpAnimator) jumpAnimator->SetBool("active", false);
}

ZG_REGISTER_COMPONENT(JumpTutorial);

}  // namespace zg

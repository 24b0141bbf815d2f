#include "tutorial/move_tutorial.h"

#include "common/event_manager.h"
#include "platform/core/component_registry.h"
#include "translate/control_hints.h"

namespace zg {

void MoveTutorial::Start() {
  // The bus skips the handler once this component is gone.
  EventManager::AddListener(
      _02_Scripts::General::EventName::changeLanguage, [this](bool) { SetTexts(); },
      engine::Ref<engine::Object>(this));
  SetTexts();
}

void MoveTutorial::Update() {
  if (engine::Input::lastDevice() != shownFor_) SetTexts();
}

void MoveTutorial::SetTexts() {
  shownFor_ = engine::Input::lastDevice();
  if (!label) return;
  label->text = _10_Modules::Translate::HintText({"moveTutorial", "Press in this section and Move ",
                                                  "useKeysToMove", "Use {0} to move", "Horizontal"},
                                                 shownFor_, true);
}

ZG_REGISTER_COMPONENT(MoveTutorial);

}  // namespace zg

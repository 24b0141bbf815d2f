#include "tutorial/move_tutorial.h"

#include "common/event_manager.h"
#include "platform/core/component_registry.h"
#include "translate/locale_text.h"

namespace zg {

void MoveTutorial::Start() {
  // The bus skips the handler once this component is gone.
  EventManager::AddListener(
      _02_Scripts::General::EventName::changeLanguage, [this](bool) { SetTexts(); },
      engine::Ref<engine::Object>(this));
  SetTexts();
}

void MoveTutorial::SetTexts() {
  if (!label) return;
  label->text = _10_Modules::Translate::LocaleText::get("moveTutorial",
                                                        "Press in this section and Move ", true);
}

ZG_REGISTER_COMPONENT(MoveTutorial);

}  // namespace zg

#include "tutorial/generic_tutorial.h"

#include "common/event_manager.h"
#include "platform/core/component_registry.h"
#include "translate/locale_text.h"

namespace zg {

void GenericTutorial::Start() {
  // The bus skips the handler once this component is gone.
  EventManager::AddListener(
      _02_Scripts::General::EventName::changeLanguage, [this](bool) { Refresh(); },
      engine::Ref<engine::Object>(this));
}

void GenericTutorial::SetLabel(std::string newKey) {
  key = std::move(newKey);
  Refresh();
}

void GenericTutorial::Refresh() {
  // No key yet: the panel has not been opened, its label keeps what the scene wrote.
  if (!label || key.empty()) return;
  label->text = _10_Modules::Translate::LocaleText::get(key, "...", true);
}

ZG_REGISTER_COMPONENT(GenericTutorial);

}  // namespace zg

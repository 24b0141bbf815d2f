#include "tutorial/generic_tutorial.h"

#include "platform/component_registry.h"
#include "shell/event_manager.h"
#include "translate/locale_text.h"

namespace zg {

void GenericTutorial::Start() {
  engine::Ref<GenericTutorial> self(this);
  EventManager::AddListener(
      _02_Scripts::General::EventName::changeLanguage,
      [self](bool) {
        if (self) self->Refresh();
      },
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

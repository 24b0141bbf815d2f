#include "shell/modal_ui_manager.h"

#include <memory>
#include <utility>

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "shell/sound_manager.h"
#include "translate/locale_text.h"

namespace zg::_10_Modules::Modals {

using _02_Scripts::GameManager::SoundManager;
using Translate::LocaleText;

namespace {

void PlayInterfaceEffect(const std::string& name) {
  if (auto* sound = SoundManager::Instance()) sound->PlayGUIEffect(name);
}

// The entry of data, or the upper-cased table text for key.
std::string TextOr(const ModalUIManager::Data& data, const std::string& entry,
                   const std::string& key, const std::string& defaultValue) {
  if (auto it = data.find(entry); it != data.end()) return it->second;
  return LocaleText::get(key, defaultValue, true);
}

}  // namespace

void ModalUIManager::Awake() {
  engine::DontDestroyOnLoad(&gameObject());
}

void ModalUIManager::Show(ModalUIType type, const Data& data, Callback callback, bool autoclose) {
  if (type != ModalUIType::confirm && type != ModalUIType::dialog) return;
  const std::string description = TextOr(data, "content", "confirmAction", "Are You Sure?");
  const std::string confirmLabel = TextOr(data, "acceptLabel", "confirm", "Confirm");
  if (!controller) return;
  controller->SetDescription(description);
  controller->SetConfirmButton(confirmLabel);
  if (type == ModalUIType::confirm) {
    controller->SetCancelButton(TextOr(data, "cancelLabel", "cancel", "Cancel"));
  }
  if (_panel) _panel->SetActive(true);

  PlayInterfaceEffect("Whoosh");
  engine::Ref<ModalUIManager> self(this);
  // One answer per showing: a second tap while the dialog fades out would otherwise replace
  // the first answer.
  auto answered = std::make_shared<bool>(false);
  controller->FadeIn(
      [self, callback = std::move(callback), autoclose, answered](ModalUIEvent event) {
        if (!self) return;
        if (!autoclose) {
          if (callback) callback(event);
          return;
        }
        if (*answered) return;
        *answered = true;
        PlayInterfaceEffect("Whoosh");
        if (!self->controller) return;
        self->controller->FadeOut([self, callback, event] {
          if (self && self->_panel) self->_panel->SetActive(false);
          if (callback) callback(event);
        });
      });
}

ZG_REGISTER_COMPONENT(ModalUIManager);

}  // namespace zg::_10_Modules::Modals

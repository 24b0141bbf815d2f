#include "shell/show_alert_trigger.h"

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "shell/ui_manager.h"
#include "translate/locale_text.h"

namespace zg {

using _02_Scripts::GameManager::UIManager;
using _10_Modules::Translate::LocaleText;

void ShowAlertTrigger::Show() {
  UIManager* ui = UIManager::Instance();
  if (ui == nullptr) {
    engine::Log::Warning("[ShowAlertTrigger] No UIManager to show the alert '" + textContentKey +
                         "'");
    return;
  }
  ui->ShowModalAlert(
      LocaleText::get(textContentKey, textContentDefault, true), [] {}, [] {}, textAcceptKey);
}

ZG_REGISTER_COMPONENT(ShowAlertTrigger);

}  // namespace zg

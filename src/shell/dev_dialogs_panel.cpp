#include "shell/dev_dialogs_panel.h"

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "shell/ui_manager.h"
#include "translate/locale_text.h"

namespace zg {

using _02_Scripts::GameManager::UIManager;
using _10_Modules::Translate::LocaleText;

namespace {
UIManager* Screens() {
  UIManager* ui = UIManager::Instance();
  if (ui == nullptr) engine::Log::Warning("[DevDialogs] No UIManager: start the game with --scene");
  return ui;
}
}  // namespace

void DevDialogsPanel::Report(const std::string& what) {
  engine::Log::Info("[DevDialogs] " + what);
  if (status) status->text = what;
}

void DevDialogsPanel::OpenConfirm() {
  UIManager* ui = Screens();
  if (ui == nullptr) return;
  engine::Ref<DevDialogsPanel> self(this);
  ui->ShowModalConfirm(
      LocaleText::get("confirmClose", "Do you want to close the game?", true),
      [self] {
        if (self) self->Report("confirm action ran");
      },
      [self] {
        if (self) self->Report("cancel action ran");
      },
      "confirm", "cancel");
}

void DevDialogsPanel::OpenAlert() {
  UIManager* ui = Screens();
  if (ui == nullptr) return;
  engine::Ref<DevDialogsPanel> self(this);
  ui->ShowModalAlert(
      LocaleText::get("confirmAction", "Are you sure?", true),
      [self] {
        if (self) self->Report("alert accepted");
      },
      nullptr, "accept");
}

void DevDialogsPanel::ConfirmOverCurtain() {
  UIManager* ui = Screens();
  if (ui == nullptr) return;
  engine::Ref<DevDialogsPanel> self(this);
  ui->CloseCurtain([self] {
    UIManager* screens = UIManager::Instance();
    if (!self || screens == nullptr) return;
    self->Report("curtain closed");
    auto reopen = [self](const char* what) {
      return [self, what] {
        if (self) self->Report(what);
        if (auto* again = UIManager::Instance()) {
          again->OpenCurtain([self] {
            if (self) self->Report("curtain opened");
          });
        }
      };
    };
    screens->ShowModalConfirm(LocaleText::get("confirmLost", "Are you sure?", true),
                              reopen("confirm action ran"), reopen("cancel action ran"), "confirm",
                              "cancel");
  });
}

void DevDialogsPanel::CurtainRoundTrip() {
  UIManager* ui = Screens();
  if (ui == nullptr) return;
  engine::Ref<DevDialogsPanel> self(this);
  ui->CloseCurtain([self] {
    if (self) self->Report("curtain closed");
    if (auto* screens = UIManager::Instance()) {
      screens->OpenCurtain([self] {
        if (self) self->Report("curtain opened");
      });
    }
  });
}

ZG_REGISTER_COMPONENT(DevDialogsPanel);

}  // namespace zg

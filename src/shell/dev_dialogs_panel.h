// Development: the buttons of the DevDialogs scene. Each opens one of the shared screens
// through the user-interface manager and writes what the player answered to the log and to a
// status label, so scripted runs (tests/e2e/dev_dialogs.sh) and people can check the dialogs,
// the curtain and their keyboard answers.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/interface/ui_graphics.h"

namespace zg {

class DevDialogsPanel : public engine::Component {
 public:
  engine::Ref<engine::Text> status;  // set in the scene: shows the last answer

  // A confirm dialog with the game's close question.
  void OpenConfirm();
  // The alert with one button.
  void OpenAlert();
  // Closes the curtain, then opens the confirm dialog over it; either answer opens the curtain.
  void ConfirmOverCurtain();
  // Closes the curtain and opens it again as soon as it has covered the screen.
  void CurtainRoundTrip();

  template <class F>
  static void Reflect(F& f) {
    f.Field("status", &DevDialogsPanel::status);
    f.Method("OpenConfirm", &DevDialogsPanel::OpenConfirm);
    f.Method("OpenAlert", &DevDialogsPanel::OpenAlert);
    f.Method("ConfirmOverCurtain", &DevDialogsPanel::ConfirmOverCurtain);
    f.Method("CurtainRoundTrip", &DevDialogsPanel::CurtainRoundTrip);
  }

 private:
  void Report(const std::string& what);
};

}  // namespace zg

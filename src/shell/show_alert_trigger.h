// A scene component that opens the alert with a table text: Show() is bound to a control or an
// animation event in the scene (no code calls it).
#pragma once

#include <string>

#include "platform/core/component.h"

namespace zg {

class ShowAlertTrigger : public engine::Component {
 public:
  // Set in the scene: the description's key and default, and the key of the button's label.
  std::string textContentKey;
  std::string textContentDefault;
  std::string textAcceptKey;

  // Opens the alert; its answer does nothing more than close it.
  void Show();

  template <class F>
  static void Reflect(F& f) {
    f.Field("textContentKey", &ShowAlertTrigger::textContentKey);
    f.Field("textContentDefault", &ShowAlertTrigger::textContentDefault);
    f.Field("textAcceptKey", &ShowAlertTrigger::textAcceptKey);
    f.Method("Show", &ShowAlertTrigger::Show);
  }
};

}  // namespace zg

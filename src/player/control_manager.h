// ControlManager: shows or hides single on-screen control buttons on request. At its first
// frame it registers ListenerEvents as the dog's control-change handler
// (PlayerBehaviour::changeControls). ListenerEvents(key, newValue) shows the button of the first
// entry of _controls with that key when newValue is true and hides it otherwise; a key no entry
// has changes nothing. The dog's skills use the keys "digControl", "barkControl" and
// "sniffControl".
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"

namespace zg {

// One control button and the key it is shown and hidden by.
struct ControlButtonsCustom {
  std::string key;
  engine::Ref<engine::GameObject> _button;

  template <class F>
  static void Reflect(F& f) {
    f.Field("key", &ControlButtonsCustom::key);
    f.Field("_button", &ControlButtonsCustom::_button);
  }
};

class ControlManager : public engine::Component {
 public:
  std::vector<ControlButtonsCustom> _controls;  // scene

  void Start() override;
  void ListenerEvents(const std::string& key, bool newValue);

  template <class F>
  static void Reflect(F& f) {
    f.Field("_controls", &ControlManager::_controls);
  }
};

}  // namespace zg

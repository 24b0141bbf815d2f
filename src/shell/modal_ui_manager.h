// A modal dialog as the user-interface manager uses it: Show fills the dialog's texts from the
// given data (or from the text tables), shows its panel, fades it in and, once the player has
// answered, fades it out, hides the panel and reports the answer. A confirm dialog has a
// description and two buttons; the other kind ("dialog", the alert) one button.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "shell/modal_ui_controller.h"

namespace zg::_10_Modules::Modals {

enum class ModalUIType {
  confirm = 0,
  dialog = 1,
};

class ModalUIManager : public engine::Component {
 public:
  using ModalUIController = Graphics::ModalUIController;
  using ModalUIEvent = Graphics::ModalUIEvent;
  using Callback = std::function<void(ModalUIEvent)>;
  using Data = std::map<std::string, std::string>;

  // Set in the template.
  engine::Ref<ModalUIController> controller;
  engine::Ref<engine::GameObject> _panel;

  // data: "content" (the description), "acceptLabel", "cancelLabel" (confirm only); a missing
  // entry takes the table text "confirmAction", "confirm" or "cancel", upper-cased. With
  // autoclose the dialog fades out before callback hears the answer, and only the first answer
  // counts; without it callback hears every answer at once and the dialog stays. A type that
  // is neither kind shows nothing and callback never runs.
  void Show(ModalUIType type, const Data& data, Callback callback, bool autoclose);

  // Marks the dialog's object to survive scene loads.
  void Awake() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("controller", &ModalUIManager::controller);
    f.Field("_panel", &ModalUIManager::_panel);
  }
};

}  // namespace zg::_10_Modules::Modals

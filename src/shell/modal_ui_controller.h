// The face of a modal dialog: its description, its answer buttons with their labels, and its
// fade. FadeIn shows the dialog and keeps the handler that hears the answer; a tap on a button
// (or, with the keyboard or a controller, "Action" on the selected button and "Cancel" for the
// cancel button) plays the button's sound and passes the answer on. FadeOut hides it and runs
// its action when the fade has ended: the animator on this object runs "FadeOutOnly", whose
// fade-out calls FadeOutComplete here.
#pragma once

#include <functional>
#include <string>

#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_widgets.h"
#include "shell/fade_in_out_controller.h"

namespace zg::_10_Modules::Modals::Graphics {

enum class ModalUIEvent {
  cancel = 0,
  confirm = 1,
};

class ModalUIController : public engine::Component {
 public:
  using Handler = std::function<void(ModalUIEvent)>;
  using Action = std::function<void()>;

  // Set in the template. The alert has no cancel button or label.
  engine::Ref<engine::Button> _confirm;
  engine::Ref<engine::Button> _cancel;
  engine::Ref<engine::Text> _confirmLabel;
  engine::Ref<engine::Text> _cancelLabel;
  engine::Ref<engine::Text> _description;
  engine::Ref<engine::Animator> _animator;  // default: the one on this object

  void SetDescription(const std::string& text);
  void SetConfirmButton(const std::string& text);
  void SetCancelButton(const std::string& text);

  // Plays "Whoosh", keeps handler for the answer and fades in. The confirm button becomes the
  // selected control, so "Action" (Return, a controller's Start) answers confirm.
  void FadeIn(Handler handler);
  // Plays "Whoosh", fades out and keeps the action for the end of the fade.
  void FadeOut(Action action);
  // The animation event at the end of the fade-out: runs the kept action, if one is set.
  void FadeOutComplete();

  // Whether the dialog is shown and waiting for an answer (faded in, not yet fading out).
  bool awaitingAnswer() const { return awaitingAnswer_; }
  // Answers cancel as a tap on the cancel button does (the "Cancel" button and the back key);
  // false when the dialog waits for no answer or has no cancel button.
  bool AnswerCancel();

  // Binds the buttons: confirm plays "buttonConfirm" and answers confirm, cancel plays
  // "buttonCancel" and answers cancel.
  void Awake() override;
  // The "Cancel" button of the keyboard or controller, and a fade-out the animation cannot end.
  void Update() override;
  void OnDisable() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("_confirm", &ModalUIController::_confirm);
    f.Field("_cancel", &ModalUIController::_cancel);
    f.Field("_confirmLabel", &ModalUIController::_confirmLabel);
    f.Field("_cancelLabel", &ModalUIController::_cancelLabel);
    f.Field("_description", &ModalUIController::_description);
    f.Field("_animator", &ModalUIController::_animator);
    f.Method("FadeOutComplete", &ModalUIController::FadeOutComplete);
  }

  // The virtual button that answers cancel (assets/input/bindings.json).
  static constexpr const char* kCancelButton = "Cancel";

 private:
  void Answer(ModalUIEvent event, const char* effect);
  void ReleaseSelection();

  Handler _event;
  Action _fadeoutCompleteEvent;
  FadeRequest fadeOut_;
  bool awaitingAnswer_ = false;
};

}  // namespace zg::_10_Modules::Modals::Graphics

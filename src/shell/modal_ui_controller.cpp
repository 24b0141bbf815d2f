#include "shell/modal_ui_controller.h"

#include <utility>

#include "platform/core/component_registry.h"
#include "platform/core/input.h"
#include "platform/interface/event_system.h"
#include "shell/sound_manager.h"

namespace zg::_10_Modules::Modals::Graphics {

using _02_Scripts::GameManager::SoundManager;

namespace {
void PlayInterfaceEffect(const std::string& name) {
  if (auto* sound = SoundManager::Instance()) sound->PlayGUIEffect(name);
}
}  // namespace

void ModalUIController::Awake() {
  if (!_animator) _animator = GetComponent<engine::Animator>();
  engine::Ref<ModalUIController> self(this);
  if (_confirm) {
    _confirm->onClick.AddListener([self] {
      if (self) self->Answer(ModalUIEvent::confirm, "buttonConfirm");
    });
  }
  if (_cancel) {
    _cancel->onClick.AddListener([self] {
      if (self) self->Answer(ModalUIEvent::cancel, "buttonCancel");
    });
  }
}

void ModalUIController::SetDescription(const std::string& text) {
  if (_description) _description->text = text;
}

void ModalUIController::SetConfirmButton(const std::string& text) {
  if (_confirmLabel) _confirmLabel->text = text;
}

void ModalUIController::SetCancelButton(const std::string& text) {
  if (_cancelLabel) _cancelLabel->text = text;
}

void ModalUIController::FadeIn(Handler handler) {
  PlayInterfaceEffect("Whoosh");
  _event = std::move(handler);
  // A dialog shown again while it was fading out turns back; that fade-out never ends.
  fadeOut_.Clear();
  awaitingAnswer_ = true;
  if (_animator) _animator->SetBool(FadeRequest::kParameter, true);
  if (_confirm) engine::EventSystem::SetSelected(_confirm.get());
}

void ModalUIController::FadeOut(Action action) {
  PlayInterfaceEffect("Whoosh");
  awaitingAnswer_ = false;
  ReleaseSelection();
  fadeOut_.Start(_animator.get(), false);
  _fadeoutCompleteEvent = std::move(action);
}

void ModalUIController::FadeOutComplete() {
  if (!fadeOut_.Answers(false)) return;
  fadeOut_.Clear();
  if (auto action = std::exchange(_fadeoutCompleteEvent, nullptr)) action();
}

void ModalUIController::Answer(ModalUIEvent event, const char* effect) {
  PlayInterfaceEffect(effect);
  if (_event) {
    auto handler = _event;  // the handler may show the dialog again and replace itself
    handler(event);
  }
}

void ModalUIController::Update() {
  if (fadeOut_.Stalled(_animator.get())) {
    FadeOutComplete();
    return;
  }
  if (engine::Input::GetButtonDown(kCancelButton)) AnswerCancel();
}

bool ModalUIController::AnswerCancel() {
  if (!awaitingAnswer_ || !_cancel) return false;
  _cancel->Press();
  return true;
}

void ModalUIController::OnDisable() {
  awaitingAnswer_ = false;
  ReleaseSelection();
}

void ModalUIController::ReleaseSelection() {
  engine::Selectable* selected = engine::EventSystem::selected();
  if (selected != nullptr && (selected == _confirm.get() || selected == _cancel.get())) {
    engine::EventSystem::SetSelected(nullptr);
  }
}

ZG_REGISTER_COMPONENT(ModalUIController);

}  // namespace zg::_10_Modules::Modals::Graphics

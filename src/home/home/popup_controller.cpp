#include "home/home/popup_controller.h"

#include <utility>

#include "platform/base/culture.h"
#include "platform/core/component_registry.h"
#include "shell/sound_manager.h"

namespace zg {

using _02_Scripts::GameManager::SoundManager;

namespace {

void Play(const char* effect) {
  if (auto* sound = SoundManager::Instance()) sound->PlayEffect(effect);
}

}  // namespace

void PopupController::Start() {
  if (listening_) return;
  listening_ = true;
  engine::Ref<PopupController> self(this);
  if (_closeButton) {
    _closeButton->onClick.AddListener([self] {
      if (self) self->CloseAction();
    });
  }
  if (_acceptButton) {
    _acceptButton->onClick.AddListener([self] {
      if (self) self->AcceptAction();
    });
  }
}

void PopupController::SetFlags(bool exit, bool accept, bool fadeIn, bool usePaw) {
  engine::Animator* animator = _animationStates.get();
  if (animator == nullptr) animator = GetComponent<engine::Animator>();
  if (animator == nullptr) return;
  animator->SetBool("exit", exit);
  animator->SetBool("accept", accept);
  animator->SetBool("fadeIn", fadeIn);
  animator->SetBool("usePaw", usePaw);
}

void PopupController::FadeIn(Callback callback) {
  _callback = std::move(callback);
  SetFlags(false, false, true, false);
}

void PopupController::ChangeLastStep() {
  engine::Animator* animator = _animationStates.get();
  if (animator == nullptr) animator = GetComponent<engine::Animator>();
  if (animator != nullptr) animator->SetBool("usePaw", true);
}

void PopupController::CloseAction() {
  Play("buttonCancel");
  SetFlags(true, false, false, false);
}

void PopupController::AcceptAction() {
  Play("buttonConfirm");
  SetFlags(false, true, false, false);
}

void PopupController::Report(const std::string& moment) {
  if (_callback) {
    auto callback = _callback;  // the callback may show the pop-up again
    callback(moment);
  }
}

void ConfirmPopupObjects::init(const std::map<std::string, std::string>& data,
                               std::function<void()> callback) {
  if (auto it = data.find("title"); it != data.end() && _title) _title->text = it->second;
  if (auto it = data.find("playLabel"); it != data.end() && _playLabel) {
    _playLabel->text = it->second;
  }
  callback_ = std::move(callback);
}

void PopupManager::Start() {
  if (_confirmPlayLevel) _confirmPlayLevel->SetActive(false);
}

void PopupManager::ShowConfirm(int levelNumber, const std::vector<std::string>& /*requirements*/,
                               PopupController::Callback callback) {
  if (!_confirmPlayLevel) return;
  _confirmPlayLevel->SetActive(true);
  if (auto* texts = _confirmPlayLevel->GetComponent<ConfirmPopupObjects>()) {
    texts->init(
        {{"title", engine::Culture::Format("Level {0}", {levelNumber + 1})}, {"playLabel", "Play"}},
        nullptr);
  }
  if (auto* popup = _confirmPlayLevel->GetComponent<PopupController>()) {
    popup->FadeIn(std::move(callback));
  }
}

void PopupManager::lastStep() {
  if (!_confirmPlayLevel) return;
  if (auto* popup = _confirmPlayLevel->GetComponent<PopupController>()) popup->ChangeLastStep();
}

ZG_REGISTER_COMPONENT(PopupController);
ZG_REGISTER_COMPONENT(ConfirmPopupObjects);
ZG_REGISTER_COMPONENT(PopupManager);

}  // namespace zg

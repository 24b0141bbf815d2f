#include "level/hints/feedback_ui_controller.h"

#include <algorithm>
#include <utility>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "translate/locale_text.h"

namespace zg {

using _10_Modules::Translate::LocaleText;

namespace {

constexpr const char* kFadeIn = "fadein";

engine::Image* ImageOf(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* o = object.get();
  return o == nullptr ? nullptr : o->GetComponent<engine::Image>();
}

}  // namespace

// FeedbackElementController

void FeedbackElementController::Start() {
  if (!buttonsBound_) {
    buttonsBound_ = true;
    engine::Ref<FeedbackElementController> self(this);
    if (engine::Button* next = _nextStep.get()) {
      next->onClick.AddListener([self] {
        if (self) self->nextPage();
      });
    }
    if (engine::Button* back = _backStep.get()) {
      back->onClick.AddListener([self] {
        if (self) self->backPage();
      });
    }
  }
  if (engine::Text* instruction = feedbackInstruction.get()) {
    instruction->set_text(LocaleText::get("feedbackPress", "Tap the screen to continue", true));
  }
}

void FeedbackElementController::Complete() {
  if (_callback) {
    // The callback may subscribe a new one (a dialog followed by another).
    std::function<void()> callback = _callback;
    callback();
  }
}

void FeedbackElementController::InScreenComplete() {
  if (hasDialog()) return;
  Complete();
}

void FeedbackElementController::SetLabel(const std::string& text) {
  if (engine::Text* l = label.get()) l->set_text(text);
}

void FeedbackElementController::ChargeImageL(const std::string& sprite) {
  if (engine::Image* image = ImageOf(CharacterL)) {
    image->sprite = sprite;
    CharacterL->SetActive(true);
  }
}

void FeedbackElementController::ChargeImageR(const std::string& sprite) {
  if (engine::Image* image = ImageOf(CharacterR)) {
    image->sprite = sprite;
    CharacterR->SetActive(true);
  }
}

void FeedbackElementController::DisableImageL() {
  if (engine::GameObject* o = CharacterL.get()) o->SetActive(false);
}

void FeedbackElementController::DisableImageR() {
  if (engine::GameObject* o = CharacterR.get()) o->SetActive(false);
}

void FeedbackElementController::SetDialog(std::vector<DialogItem> dialogItems) {
  _dialogItems = std::move(dialogItems);
  _nextPage = 0;
}

void FeedbackElementController::ShowPage(int order) {
  auto item = std::find_if(_dialogItems.begin(), _dialogItems.end(),
                           [order](const DialogItem& d) { return d.order == order; });
  if (item == _dialogItems.end()) return;
  engine::Log::Debugf("[FeedbackElementController] '{}' shows page {} of {}", gameObject().name(),
                      order + 1, _dialogItems.size());
  SetLabel(LocaleText::get(item->texto, item->texto, false));
  if (engine::Text* n = name.get()) n->set_text(LocaleText::get(item->name, item->name, false));
  const bool left = item->direction == "L";
  if (engine::Animator* anim = _animator.get()) {
    anim->SetBool("emphasisL", left);
    anim->SetBool("emphasisR", !left);
  }
  // The one who listens fades back a little.
  if (engine::Image* image = ImageOf(CharacterL)) image->color.a = left ? 1.0f : 0.45f;
  if (engine::Image* image = ImageOf(CharacterR)) image->color.a = left ? 0.45f : 1.0f;
  // The back button shows only where there is a page to go back to.
  if (engine::Button* back = _backStep.get()) back->gameObject().SetActive(order > 0);
}

void FeedbackElementController::nextPage() {
  if (_nextPage >= static_cast<std::int32_t>(_dialogItems.size())) {
    Complete();
    return;
  }
  ShowPage(_nextPage);
  ++_nextPage;
}

void FeedbackElementController::backPage() {
  // _nextPage - 1 is on screen; the page before it is _nextPage - 2.
  if (_nextPage < 2) return;
  _nextPage -= 2;
  nextPage();
}

ZG_REGISTER_COMPONENT(FeedbackElementController);

// FeedbackUIController

const FeedbackElement* FeedbackUIController::Find(const std::string& feedbackId,
                                                  const char* why) const {
  for (const FeedbackElement& element : elements) {
    if (element.id == feedbackId) return &element;
  }
  engine::Log::Warningf("Element id {}{}", feedbackId, why);
  return nullptr;
}

engine::GameObject* FeedbackUIController::panelOf(const std::string& feedbackId) const {
  for (const FeedbackElement& element : elements) {
    if (element.id == feedbackId) return element.panel.get();
  }
  return nullptr;
}

const FeedbackDisplayMode* FeedbackUIController::modeOf(const std::string& feedbackId) const {
  auto it = _modeById.find(feedbackId);
  return it == _modeById.end() ? nullptr : &it->second;
}

engine::Animator* FeedbackUIController::Show(const FeedbackElement& element,
                                             FeedbackDisplayMode mode) {
  engine::GameObject* panel = element.panel.get();
  if (panel == nullptr) return nullptr;
  if (!panel->activeSelf()) panel->SetActive(true);
  _modeById[element.id] = mode;
  auto* anim = panel->GetComponent<engine::Animator>();
  if (anim == nullptr) return nullptr;
  anim->SetBool(kFadeIn, true);
  return anim;
}

void FeedbackUIController::FadeIn(const std::string& feedbackId, FeedbackDisplayMode mode) {
  const FeedbackElement* element = Find(feedbackId, " not found why a feedback element");
  if (element == nullptr) return;
  engine::Animator* anim = Show(*element, mode);
  if (anim == nullptr || mode != FeedbackDisplayMode::Auto) return;
  if (auto* panel = element->panel->GetComponent<FeedbackElementController>()) {
    engine::Ref<engine::Animator> animator(anim);
    panel->SubscribeComplete([animator] {
      if (animator) animator->SetBool(kFadeIn, false);
    });
  }
}

void FeedbackUIController::FadeIn(const std::string& feedbackId,
                                  std::vector<DialogItem> dialogItems, FeedbackDisplayMode mode,
                                  std::function<void()> callback) {
  const FeedbackElement* element = Find(feedbackId, " not found why a feedback element");
  if (element == nullptr) return;
  engine::Animator* anim = Show(*element, mode);
  if (anim == nullptr || mode != FeedbackDisplayMode::Auto) return;
  auto* panel = element->panel->GetComponent<FeedbackElementController>();
  if (panel == nullptr) return;
  panel->SetDialog(std::move(dialogItems));
  panel->nextPage();
  engine::Ref<engine::Animator> animator(anim);
  engine::Ref<engine::GameObject> object = element->panel;
  engine::Ref<FeedbackUIController> self(this);
  panel->SubscribeComplete(
      [animator, object, self, id = feedbackId, callback = std::move(callback)] {
        if (animator) animator->SetBool(kFadeIn, false);
        if (object) object->SetActive(false);
        if (self) self->_modeById.erase(id);
        if (callback) callback();
      });
}

void FeedbackUIController::FadeOut(const std::string& feedbackId) {
  const FeedbackElement* element = Find(feedbackId, " don't found why a feedback element");
  if (element == nullptr) return;
  auto mode = _modeById.find(feedbackId);
  if (mode == _modeById.end() || mode->second != FeedbackDisplayMode::Manual) return;
  engine::GameObject* panel = element->panel.get();
  auto* anim = panel == nullptr ? nullptr : panel->GetComponent<engine::Animator>();
  if (anim == nullptr || !anim->GetBool(kFadeIn)) return;
  anim->SetBool(kFadeIn, false);
  _modeById.erase(mode);
}

void FeedbackUIController::setLabel(const std::string& feedbackId, const std::string& text) {
  const FeedbackElement* element = Find(feedbackId, " not found why a feedback element");
  if (element == nullptr || !element->panel) return;
  if (auto* panel = element->panel->GetComponent<FeedbackElementController>()) {
    panel->SetLabel(text);
  }
}

void FeedbackUIController::setImages(const std::string& feedbackId, const std::string& position,
                                     const std::string& sprite) {
  const FeedbackElement* element = Find(feedbackId, " not found why a feedback element");
  if (element == nullptr || !element->panel) return;
  auto* panel = element->panel->GetComponent<FeedbackElementController>();
  if (panel == nullptr) return;
  if (position == "L") panel->ChargeImageL(sprite);
  if (position == "R") panel->ChargeImageR(sprite);
}

void FeedbackUIController::disableImage(const std::string& feedbackId,
                                        const std::string& position) {
  const FeedbackElement* element = Find(feedbackId, " not found why a feedback element");
  if (element == nullptr || !element->panel) return;
  auto* panel = element->panel->GetComponent<FeedbackElementController>();
  if (panel == nullptr) return;
  if (position == "L") panel->DisableImageL();
  if (position == "R") panel->DisableImageR();
}

ZG_REGISTER_COMPONENT(FeedbackUIController);

}  // namespace zg

// The level's hint panels (part of the HUD, reached through the level controller's ShowFeedback
// and HideFeedback):
//
//   FeedbackUIController       the set of panels by id; shows and hides them through their
//                              animator's bool "fadein"
//   FeedbackElementController  one panel: a label, and for a dialog a speaker's name, two
//                              character pictures and next/back buttons that page the dialog
//
// A panel shown in Auto mode hides itself when its show animation ends (a dialog: when it is
// paged past its last page); one shown in Manual mode stays until FadeOut.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "level/i_feedback_ui.h"
#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_widgets.h"

namespace zg {

// One page of a dialog.
struct DialogItem {
  std::string texto;         // the line (a text key; shown as it is when the table lacks it)
  std::string keyCharacter;  // kept for content
  std::string direction;     // "L" or "R": which character speaks
  std::string name;          // the speaker's name (a text key, like texto)
  std::int32_t order = 0;    // page number from 0
  template <class F>
  static void Reflect(F& f) {
    f.Field("texto", &DialogItem::texto);
    f.Field("keyCharacter", &DialogItem::keyCharacter);
    f.Field("direction", &DialogItem::direction);
    f.Field("name", &DialogItem::name);
    f.Field("order", &DialogItem::order);
  }
};

struct FeedbackElement {
  std::string id;
  engine::Ref<engine::GameObject> panel;
  template <class F>
  static void Reflect(F& f) {
    f.Field("id", &FeedbackElement::id);
    f.Field("panel", &FeedbackElement::panel);
  }
};

class FeedbackElementController : public engine::Component {
 public:
  engine::Ref<engine::Text> label;
  engine::Ref<engine::Text> name;
  bool Focus = false;  // kept for content
  engine::Ref<engine::GameObject> CharacterL;
  engine::Ref<engine::GameObject> CharacterR;
  engine::Ref<engine::Button> _nextStep;
  engine::Ref<engine::Button> _backStep;
  engine::Ref<engine::Animator> _animator;  // bools "emphasisL", "emphasisR" (and "fadein")
  engine::Ref<engine::Text> feedbackInstruction;

  void Start() override;

  void SubscribeComplete(std::function<void()> action) { _callback = std::move(action); }
  // Animation event at the end of the show animation: a plain panel completes here; a dialog
  // completes when it is paged past its last page.
  void InScreenComplete();
  void SetLabel(const std::string& text);
  void ChargeImageL(const std::string& sprite);
  void ChargeImageR(const std::string& sprite);
  void DisableImageL();
  void DisableImageR();
  // A new dialog, from its first page (nothing shown until nextPage).
  void SetDialog(std::vector<DialogItem> dialogItems);
  // Shows the next page; past the last page, completes the panel.
  void nextPage();
  // Shows the page before the one on screen; on the first page, nothing.
  void backPage();

  bool hasDialog() const { return !_dialogItems.empty(); }
  // The page on screen (its order), or -1 before the first.
  int currentPage() const { return _nextPage - 1; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("label", &FeedbackElementController::label);
    f.Field("name", &FeedbackElementController::name);
    f.Field("Focus", &FeedbackElementController::Focus);
    f.Field("CharacterL", &FeedbackElementController::CharacterL);
    f.Field("CharacterR", &FeedbackElementController::CharacterR);
    f.Field("_nextStep", &FeedbackElementController::_nextStep);
    f.Field("_backStep", &FeedbackElementController::_backStep);
    f.Field("_animator", &FeedbackElementController::_animator);
    f.Field("feedbackInstruction", &FeedbackElementController::feedbackInstruction);
    f.Method("InScreenComplete", &FeedbackElementController::InScreenComplete);
    f.Method("nextPage", &FeedbackElementController::nextPage);
    f.Method("backPage", &FeedbackElementController::backPage);
  }

 private:
  void ShowPage(int order);
  void Complete();

  std::function<void()> _callback;
  std::int32_t _nextPage = 0;
  std::vector<DialogItem> _dialogItems;
  bool buttonsBound_ = false;
};

class FeedbackUIController : public engine::Component, public IFeedbackUI {
 public:
  std::vector<FeedbackElement> elements;

  void setLabel(const std::string& feedbackId, const std::string& text) override;
  void FadeIn(const std::string& feedbackId, FeedbackDisplayMode mode) override;
  void FadeIn(const std::string& feedbackId, std::vector<DialogItem> dialogItems,
              FeedbackDisplayMode mode, std::function<void()> callback);
  void FadeOut(const std::string& feedbackId) override;
  void setImages(const std::string& feedbackId, const std::string& position,
                 const std::string& sprite);
  void disableImage(const std::string& feedbackId, const std::string& position);

  // The mode a panel was shown in, if it is recorded.
  const FeedbackDisplayMode* modeOf(const std::string& feedbackId) const;
  // The panel's object (null for an unknown id; nothing is logged).
  engine::GameObject* panelOf(const std::string& feedbackId) const;

  template <class F>
  static void Reflect(F& f) {
    f.Field("elements", &FeedbackUIController::elements);
  }

 private:
  const FeedbackElement* Find(const std::string& feedbackId, const char* why) const;
  engine::Animator* Show(const FeedbackElement& element, FeedbackDisplayMode mode);

  std::map<std::string, FeedbackDisplayMode> _modeById;
};

}  // namespace zg

// Components that show table texts and follow language changes, and the small records they use.
//
// TranslateTextMesh puts one text (by key) on the text component of its own object: a world
// text, or an interface text when the object has no world text. LocaleControllerGUI fills a list
// of interface texts. Both look their texts up upper-cased, at their first frame, and again on
// every changeLanguage raise (TranslateTextMesh only when subscribeEvent is set).
// TranslateAdOverlay puts the test video's two status texts in the current language.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/interface/ui_graphics.h"
#include "platform/rendering/text_mesh.h"

namespace zg::_10_Modules::Translate {

// One interface text of a LocaleControllerGUI and the key of its table text.
struct TranslateElement {
  engine::Ref<engine::Text> label;
  std::string key;
  std::string defaultLabel;
  template <class F>
  static void Reflect(F& f) {
    f.Field("label", &TranslateElement::label);
    f.Field("key", &TranslateElement::key);
    f.Field("defaultLabel", &TranslateElement::defaultLabel);
  }
};

// A language and a text, fixed when made. Nothing in the game uses it yet.
class LocaleLabel {
 public:
  LocaleLabel(std::string lang, std::string text)
      : _lang(std::move(lang)), _text(std::move(text)) {}
  const std::string& lang() const { return _lang; }
  const std::string& text() const { return _text; }

 private:
  std::string _lang;
  std::string _text;
};

class TranslateTextMesh : public engine::Component {
 public:
  std::string key;
  std::string defaultLabel;
  bool subscribeEvent = true;

  void Start() override;
  // Sets the label's text to the current language's text for key (no-op without a label).
  void Refresh();
  bool hasLabel() const { return mesh_ || text_; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("key", &TranslateTextMesh::key);
    f.Field("defaultLabel", &TranslateTextMesh::defaultLabel);
    f.Field("subscribeEvent", &TranslateTextMesh::subscribeEvent);
  }

 private:
  // The text component found on the object at the first frame (the design's `label`).
  engine::Ref<engine::TextMesh> mesh_;
  engine::Ref<engine::Text> text_;
};

// On the root of the test video's template, next to its AdOverlay: when the video is made, its
// status texts become the table texts "adSecondsLeft" and "adRewardEarned" (upper-cased like the
// other labels; the overlay's own texts are the defaults). The video's other labels carry a
// TranslateTextMesh each.
class TranslateAdOverlay : public engine::Component {
 public:
  void Awake() override;
};

class LocaleControllerGUI : public engine::Component {
 public:
  std::vector<TranslateElement> translateElements;

  void Start() override;
  void Refresh();

  template <class F>
  static void Reflect(F& f) {
    f.Field("translateElements", &LocaleControllerGUI::translateElements);
  }
};

}  // namespace zg::_10_Modules::Translate

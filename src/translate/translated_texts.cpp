#include "translate/translated_texts.h"

#include "common/event_manager.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/services/ad_overlay.h"
#include "translate/locale_text.h"

namespace zg::_10_Modules::Translate {

using _02_Scripts::General::EventName;

void TranslateTextMesh::Start() {
  mesh_ = engine::Ref<engine::TextMesh>(GetComponent<engine::TextMesh>());
  if (!mesh_) text_ = engine::Ref<engine::Text>(GetComponent<engine::Text>());
  if (!hasLabel()) return;
  if (subscribeEvent) {
    EventManager::AddListener(
        EventName::changeLanguage, [this](bool) { Refresh(); }, engine::Ref<engine::Object>(this));
  }
  Refresh();
}

void TranslateTextMesh::Refresh() {
  if (engine::TextMesh* mesh = mesh_.get()) {
    mesh->text = LocaleText::get(key, defaultLabel, true);
  } else if (engine::Text* text = text_.get()) {
    text->text = LocaleText::get(key, defaultLabel, true);
  }
}

void TranslateAdOverlay::Awake() {
  auto* overlay = GetComponent<engine::AdOverlay>();
  if (overlay == nullptr) return;
  overlay->countingText = LocaleText::get("adSecondsLeft", overlay->countingText, true);
  overlay->endText = LocaleText::get("adRewardEarned", overlay->endText, true);
}

void LocaleControllerGUI::Start() {
  Refresh();
  EventManager::AddListener(
      EventName::changeLanguage, [this](bool) { Refresh(); }, engine::Ref<engine::Object>(this));
}

void LocaleControllerGUI::Refresh() {
  for (const TranslateElement& element : translateElements) {
    if (engine::Text* label = element.label.get()) {
      label->text = LocaleText::get(element.key, element.defaultLabel, true);
    }
  }
}

ZG_REGISTER_COMPONENT(TranslateTextMesh);
ZG_REGISTER_COMPONENT(LocaleControllerGUI);
ZG_REGISTER_COMPONENT(TranslateAdOverlay);

}  // namespace zg::_10_Modules::Translate

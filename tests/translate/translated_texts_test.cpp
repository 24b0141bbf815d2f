// Texts on screen follow the language: subscribed components change at once, the others keep
// their text until they are made again.
#include <gtest/gtest.h>

#include "common/event_manager.h"
#include "platform/core/engine.h"
#include "platform/interface/ui_graphics.h"
#include "platform/rendering/text_mesh.h"
#include "shell/event_controller.h"
#include "translate/locale_text.h"
#include "translate/translated_texts.h"

namespace zg::_10_Modules::Translate {
namespace {

using _02_Scripts::General::EventName;

class TranslatedTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EventManager::Initialize();
    LocaleText::setLang("en");
    raiser.Init(EventName::changeLanguage);
  }
  void TearDown() override {
    EventManager::Clear();
    LocaleText::ReloadLang();
  }
  void SwitchTo(const std::string& lang) {
    LocaleText::setLang(lang);
    raiser.HandleEvent(true);
  }

  engine::Engine engine;
  EventController raiser;
};

TEST_F(TranslatedTextsTest, SubscribedTextsChangeWithTheLanguageAndOthersKeepTheirs) {
  auto* world = engine::GameObject::Create("world");
  auto* mesh = world->AddComponent<engine::TextMesh>();
  auto* follows = world->AddComponent<TranslateTextMesh>();
  follows->key = "confirmAction";
  follows->defaultLabel = "sure?";

  auto* ui = engine::GameObject::Create("ui");
  auto* label = ui->AddComponent<engine::Text>();
  auto* fixed = ui->AddComponent<TranslateTextMesh>();  // no world text: the interface text
  fixed->key = "confirmAction";
  fixed->subscribeEvent = false;

  engine.Frame(1.0f / 30.0f);
  EXPECT_EQ(mesh->text, "ARE YOU SURE?");
  EXPECT_EQ(label->text, "ARE YOU SURE?");
  SwitchTo("es");
  EXPECT_EQ(mesh->text, "¿ESTÁS SEGURO/A?");
  EXPECT_EQ(label->text, "ARE YOU SURE?");

  // A destroyed component is no longer reached by the event.
  engine::Destroy(world);
  engine.Frame(1.0f / 30.0f);
  SwitchTo("en");
}

TEST_F(TranslatedTextsTest, ControllerFillsItsLabelsInOrderAndFallsBackToDefaults) {
  auto* a = engine::GameObject::Create("a")->AddComponent<engine::Text>();
  auto* b = engine::GameObject::Create("b")->AddComponent<engine::Text>();
  auto* controller = engine::GameObject::Create("menu")->AddComponent<LocaleControllerGUI>();
  controller->translateElements = {{engine::Ref<engine::Text>(a), "confirmClose", "close?"},
                                   {engine::Ref<engine::Text>(b), "noSuchKey", "fallback"},
                                   {engine::Ref<engine::Text>(), "OK", "-"}};
  engine.Frame(1.0f / 30.0f);
  EXPECT_EQ(a->text, "DO YOU WANT TO CLOSE THE GAME?");
  EXPECT_EQ(b->text, "FALLBACK");
  SwitchTo("es");
  EXPECT_EQ(a->text, "¿QUIERES CERRAR EL JUEGO?");
}

TEST_F(TranslatedTextsTest, WithoutATextComponentNothingHappens) {
  auto* lone = engine::GameObject::Create("lone")->AddComponent<TranslateTextMesh>();
  lone->key = "OK";
  engine.Frame(1.0f / 30.0f);
  EXPECT_FALSE(lone->hasLabel());
  SwitchTo("es");
}

}  // namespace
}  // namespace zg::_10_Modules::Translate

// The level HUD: letters with their sounds and the timed panel, hearts by index, the stamina
// bar, the clock, the counters, the buttons and their labels, missing elements, and the gem
// counter's animation relay on the real LevelHUD template.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/event_manager.h"
#include "level/gui/coin_animation_controller.h"
#include "level/gui/heart_status_manager.h"
#include "level/gui/level_gui_controller.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_widgets.h"
#include "shell/sound_manager.h"
#include "translate/locale_text.h"

namespace zg::testing {
namespace {

using _02_Scripts::GameManager::SoundManager;
using _10_Modules::Translate::LocaleText;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

constexpr float kFrame = 1.0f / 30.0f;

// Which parts a hand-made HUD leaves out.
struct Leave {
  bool clock = false;
  bool takenO = false;
  bool optional = false;  // every element that may be absent
  bool required = false;  // the stamina bar, the bone label and the hearts
};

class LevelHudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LocaleText::setLang("en");
    EventManager::Initialize();  // the sound manager listens for the mute switch
    sound = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
  }
  void TearDown() override {
    LocaleText::setLang("en");
    EventManager::Clear();
  }

  void Step(int frames = 1, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) engine.Frame(dt);
  }

  GameObject* Child(const std::string& name, GameObject* parent, bool active = true) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetParent(&parent->transform());
    object->SetActive(active);
    return object;
  }
  engine::Text* Label(const std::string& name, GameObject* parent) {
    return Child(name, parent)->AddComponent<engine::Text>();
  }
  engine::Button* MakeButton(const std::string& name, GameObject* parent) {
    GameObject* object = Child(name, parent);
    object->AddComponent<engine::Image>();
    return object->AddComponent<engine::Button>();
  }

  // A HUD made in code, woken once every field is set (as a scene load does).
  LevelGUIController* Build(Leave leave = {}, bool lettersHidden = false) {
    root = GameObject::Create("HUD");
    root->SetActive(false);
    hud = root->AddComponent<LevelGUIController>();
    hud->lettersHidden = lettersHidden;
    if (!leave.required) {
      hud->boneLabel = Label("Bone Label", root);
      auto* bar = Child("Stamina Bar", root)->AddComponent<engine::Slider>();
      bar->set_maxValue(100);
      bar->set_value(100);
      hud->staminaSlider = bar;
      for (int k = 1; k <= 3; ++k) {
        GameObject* icon = Child("Heart " + std::to_string(k), root);
        auto* heart = icon->AddComponent<HeartStatusManager>();
        heart->full = Child("Full", icon);
        heart->empty = Child("Empty", icon, false);
        hud->energyHeartMaps.push_back({k, heart});
        hearts.push_back(heart);
      }
    }
    if (!leave.optional) {
      hud->coinLabel = Label("Gem Label", root);
      hud->balloonLabel = Label("Balloon Label", root);
      hud->balloonLabelRequirement = Label("Balloon Requirement", root);
      if (!leave.clock) hud->currentTime = Label("Clock Label", root);
      hud->requiredTime = Label("Required Time", root);
      panel = Child("Letters Panel", root, !lettersHidden);
      hud->_LettersContainer = panel;
      hud->_GIXO_Complete = Child("GIXO Complete", panel, false);
      const char* names[] = {"G", "I", "X", "O"};
      for (int k = 0; k < 4; ++k) {
        on[k] = Child(std::string(names[k]) + " On", panel, false);
        off[k] = Child(std::string(names[k]) + " Off", panel);
      }
      hud->_G_ON = on[0];
      hud->_I_ON = on[1];
      hud->_X_ON = on[2];
      if (!leave.takenO) hud->_O_ON = on[3];
      hud->_G_OFF = off[0];
      hud->_I_OFF = off[1];
      hud->_X_OFF = off[2];
      hud->_O_OFF = off[3];
      hud->_menuPauseButton = MakeButton("Pause Button", root);
      hud->showPowerUps = MakeButton("Power Up Button", root);
      hud->ShowAdsGameOver = MakeButton("Video Button", root);
      hud->closeGameOver = MakeButton("Close Button", root);
      hud->addEnergy = MakeButton("Add Energy Button", root);
      addEnergyLabel = Label("Add Energy Label", &hud->addEnergy->gameObject());
      auto* banner = Child("Bonus", root)->AddComponent<engine::Animator>();
      banner->controller = engine::AnimatorController::FromJson(
          "Bonus",
          engine::Json::parse(
              R"({"parameters": [{"name": "InBonus", "type": "bool"}], "states": [{"name": "Off"}]})"),
          "test");
      hud->bonusAnimator = banner;
    }
    root->SetActive(true);
    return hud;
  }

  bool Taken(int k) const { return on[k]->activeSelf(); }

  engine::Engine engine;
  SoundManager* sound = nullptr;
  GameObject* root = nullptr;
  LevelGUIController* hud = nullptr;
  std::vector<HeartStatusManager*> hearts;
  GameObject* panel = nullptr;
  GameObject* on[4] = {};
  GameObject* off[4] = {};
  engine::Text* addEnergyLabel = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Letters

TEST_F(LevelHudTest, LettersPlayOneSoundByCountAndMarkAllFour) {
  Build();
  hud->InitLetters();
  struct Case {
    bool g, i, x, o;
    const char* sound;  // nullptr: nothing played
    bool complete;
  };
  const Case cases[] = {
      {false, false, false, false, nullptr, false},
      {true, false, false, false, "HUD_AddLetters1", false},
      {false, false, true, false, "HUD_AddLetters1", false},
      {true, false, true, false, "HUD_AddLetters2", false},
      {true, true, true, false, "HUD_AddLetters3", false},
      {true, true, true, true, "HUD_AllLetters", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sound ? c.sound : "none"));
    const int playedBefore = sound->effectsPlayed();
    hud->UpdateLetters(c.g, c.i, c.x, c.o);
    EXPECT_EQ(Taken(0), c.g);
    EXPECT_EQ(Taken(1), c.i);
    EXPECT_EQ(Taken(2), c.x);
    EXPECT_EQ(Taken(3), c.o);
    if (c.sound == nullptr) {
      EXPECT_EQ(sound->effectsPlayed(), playedBefore);
    } else {
      EXPECT_EQ(sound->effectsPlayed(), playedBefore + 1);
      EXPECT_EQ(sound->lastEffect(), c.sound);
    }
    EXPECT_EQ(hud->_GIXO_Complete->activeSelf(), c.complete);
  }
  // The missing looks are left as InitLetters put them: the taken looks cover them.
  for (GameObject* look : off) EXPECT_TRUE(look->activeSelf());

  // The runner's reset after its bonus: marker off, every letter missing, nothing played.
  const int playedBefore = sound->effectsPlayed();
  hud->ResetGixo();
  EXPECT_FALSE(hud->_GIXO_Complete->activeSelf());
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(Taken(k));
  EXPECT_EQ(sound->effectsPlayed(), playedBefore);
}

TEST_F(LevelHudTest, InitLettersShowsEveryLetterMissing) {
  Build();
  on[1]->SetActive(true);
  off[2]->SetActive(false);
  panel->SetActive(false);
  hud->InitLetters();
  for (int k = 0; k < 4; ++k) {
    EXPECT_FALSE(on[k]->activeSelf());
    EXPECT_TRUE(off[k]->activeSelf());
  }
  EXPECT_TRUE(panel->activeSelf());  // always shown when the letters are not hidden

  Build({}, /*lettersHidden=*/true);
  hud->InitLetters();
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(LevelHudTest, HiddenLettersShowForFiveSecondsOfRealTimeAlsoWhilePaused) {
  Build({}, /*lettersHidden=*/true);
  hud->InitLetters();
  EXPECT_FALSE(panel->activeSelf());

  engine::Time::set_timeScale(0.0f);  // the pause menu is open
  hud->UpdateLetters(false, true, false, false);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(hud->IsShowingLetters());
  Step(49, 0.1f);
  EXPECT_TRUE(panel->activeSelf());
  Step(3, 0.1f);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(hud->IsShowingLetters());

  // Each letter starts the five seconds again.
  engine::Time::set_timeScale(1.0f);
  hud->UpdateLetters(true, true, false, false);
  Step(30, 0.1f);
  hud->UpdateLetters(true, true, true, false);
  Step(30, 0.1f);
  EXPECT_TRUE(panel->activeSelf());
  Step(25, 0.1f);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(LevelHudTest, LettersThatAlwaysShowAreNeverHiddenByTheTimer) {
  Build({}, /*lettersHidden=*/false);
  hud->InitLetters();
  hud->UpdateLetters(true, false, false, false);
  EXPECT_FALSE(hud->IsShowingLetters());
  Step(10, 1.0f / 3.0f);
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(LevelHudTest, WithoutEveryTakenLookOnlyThePanelReacts) {
  Build({.takenO = true}, /*lettersHidden=*/true);
  hud->InitLetters();
  const int playedBefore = sound->effectsPlayed();
  hud->UpdateLetters(true, true, true, true);
  EXPECT_TRUE(panel->activeSelf());
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(Taken(k));
  EXPECT_FALSE(hud->_GIXO_Complete->activeSelf());
  EXPECT_EQ(sound->effectsPlayed(), playedBefore);
}

// ---------------------------------------------------------------------------------------------
// Hearts and stamina

TEST_F(LevelHudTest, HeartsAreFullWhileAtLeastTheirIndexRemain) {
  Build();
  EXPECT_EQ(hud->GetEnergyHeartCount(), 3);
  struct Case {
    int hearts;
    bool full[3];
  };
  const Case cases[] = {
      {3, {true, true, true}},    {2, {true, true, false}},    {1, {true, false, false}},
      {0, {false, false, false}}, {-1, {false, false, false}}, {5, {true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hearts);
    hud->UpdateEnergyUI(c.hearts);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(hearts[k]->full->activeSelf(), c.full[k]) << "heart " << k + 1;
      EXPECT_EQ(hearts[k]->empty->activeSelf(), !c.full[k]) << "heart " << k + 1;
    }
  }
}

TEST_F(LevelHudTest, HeartsDrawnBeforeTheFirstFrameKeepTheirLook) {
  // The level controller draws the hearts when it starts, which may come before the hearts'
  // own first frame.
  Build();
  hud->UpdateEnergyUI(1);
  Step();
  EXPECT_TRUE(hearts[0]->full->activeSelf());
  EXPECT_FALSE(hearts[1]->full->activeSelf());
  EXPECT_TRUE(hearts[2]->empty->activeSelf());
}

TEST_F(LevelHudTest, StaminaStaysInsideTheBarsRange) {
  Build();
  EXPECT_FLOAT_EQ(hud->GetStaminaSlide(), 100.0f);
  struct Case {
    const char* what;
    float start;
    void (*op)(LevelGUIController&);
    float expected;
  };
  const Case cases[] = {
      {"up clamps at the top", 99, [](LevelGUIController& h) { h.StaminaUp(2, 100); }, 100},
      {"up at the top", 100, [](LevelGUIController& h) { h.StaminaUp(2, 100); }, 100},
      {"up below the top", 40, [](LevelGUIController& h) { h.StaminaUp(2, 100); }, 42},
      {"up above a lower top", 60, [](LevelGUIController& h) { h.StaminaUp(2, 50); }, 60},
      {"down", 100, [](LevelGUIController& h) { h.StaminaDown(10); }, 90},
      {"down clamps at 0", 5, [](LevelGUIController& h) { h.StaminaDown(10); }, 0},
      {"zero", 70, [](LevelGUIController& h) { h.StaminaSetZero(); }, 0},
      {"reset", 12, [](LevelGUIController& h) { h.ResetStamina(100); }, 100},
      {"reset beyond the bar", 12, [](LevelGUIController& h) { h.ResetStamina(250); }, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hud->staminaSlider->set_value(c.start);
    c.op(*hud);
    EXPECT_FLOAT_EQ(hud->GetStaminaSlide(), c.expected);
    EXPECT_FLOAT_EQ(hud->staminaSlider->value(), c.expected);
  }
}

// ---------------------------------------------------------------------------------------------
// Clock, counters, buttons

TEST_F(LevelHudTest, ClockAndRequiredTime) {
  Build();
  EXPECT_TRUE(hud->HasTimeLabel());
  hud->SetTime("01:05");
  hud->SetRequiredTime("01:30");
  EXPECT_EQ(hud->currentTime->text, "01:05");
  EXPECT_EQ(hud->requiredTime->text, "01:30");
  hud->AlertTimeComplete();
  const engine::Color red{1, 0, 0, 1};
  EXPECT_EQ(hud->requiredTime->color, red);

  // Without a clock label the time goes nowhere, even if one is set later.
  Build({.clock = true});
  EXPECT_FALSE(hud->HasTimeLabel());
  auto* late = Label("Late Clock", root);
  late->text = "--:--";
  hud->currentTime = late;
  hud->SetTime("02:00");
  EXPECT_EQ(late->text, "--:--");
}

TEST_F(LevelHudTest, CountersShowNumbersAndTheBalloonRequirement) {
  Build();
  hud->UpdateBoneUI(42);
  LevelGUIController::CollectablesData data;
  data.coins = 1250;
  data.airBalloons = 2;
  data.bones = 999;
  hud->UpdateCollectables(data);
  hud->SetBalloonRequirement(3);
  EXPECT_EQ(hud->boneLabel->text, "42");
  EXPECT_EQ(hud->coinLabel->text, "1250");
  EXPECT_EQ(hud->balloonLabel->text, "2");
  EXPECT_EQ(hud->balloonLabelRequirement->text, "/3");
}

TEST_F(LevelHudTest, ButtonsRunTheirActionsAndThePauseButtonCanBeStopped) {
  Build();
  std::vector<std::string> ran;
  hud->SetButtonMenuPauseEvent([&] { ran.emplace_back("pause"); });
  hud->SetButtonPowerUpEvent([&] { ran.emplace_back("powerUp"); });
  hud->SetShowAdsEvent([&] { ran.emplace_back("video"); });
  hud->SetEventButtonAddEnergy([&] { ran.emplace_back("addEnergy"); });
  hud->SetEventCloseGameOver([&] { ran.emplace_back("close"); });
  for (auto* button :
       {hud->_menuPauseButton.get(), hud->showPowerUps.get(), hud->ShowAdsGameOver.get(),
        hud->addEnergy.get(), hud->closeGameOver.get()}) {
    button->Press();
  }
  EXPECT_EQ(ran, (std::vector<std::string>{"pause", "powerUp", "video", "addEnergy", "close"}));

  ran.clear();
  hud->DisableMenuButton();
  hud->_menuPauseButton->Press();
  EXPECT_TRUE(ran.empty());
  hud->EnableMenuButton();
  hud->_menuPauseButton->Press();
  EXPECT_EQ(ran, (std::vector<std::string>{"pause"}));
}

TEST_F(LevelHudTest, AddEnergyLabelSaysBuyCoinsOrAddEnergyInUpperCase) {
  Build();
  struct Case {
    const char* lang;
    bool hasCoins;
    const char* text;
  };
  const Case cases[] = {
      {"en", true, "BUY GEMS TO CONTINUE"},
      {"en", false, "ADD ENERGY"},
      {"es", true, "COMPRAR GEMAS PARA CONTINUAR"},
      {"es", false, "AGREGAR ENERGÍA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + (c.hasCoins ? " buy" : " add"));
    LocaleText::setLang(c.lang);
    hud->SetLabelAddEnergyButton(c.hasCoins);
    EXPECT_EQ(addEnergyLabel->text, c.text);
  }
  LocaleText::setLang("en");
  hud->SetButtonEnergyBuy();
  EXPECT_EQ(addEnergyLabel->text, "BUY GEMS TO CONTINUE");
}

TEST_F(LevelHudTest, BonusBannerFollowsTheRunnersBonus) {
  Build();
  hud->InitBonusRunner();
  EXPECT_TRUE(hud->bonusAnimator->GetBool("InBonus"));
  hud->FinishBonusRunner();
  EXPECT_FALSE(hud->bonusAnimator->GetBool("InBonus"));
}

// ---------------------------------------------------------------------------------------------
// Missing elements

TEST_F(LevelHudTest, EveryOptionalElementMayBeMissing) {
  LogCapture log;
  Build({.optional = true});
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  int ran = 0;
  auto count = [&ran] { ++ran; };
  hud->SetButtonMenuPauseEvent(count);
  hud->SetShowAdsEvent(count);
  hud->SetEventButtonAddEnergy(count);
  hud->SetEventCloseGameOver(count);
  hud->SetButtonPowerUpEvent(count);
  hud->SetAnimatorUpdateCoin(count);
  hud->SetAnimatorChangeState(count);
  hud->PlayEffectCoinCollected();
  hud->DisableMenuButton();
  hud->EnableMenuButton();
  hud->InitLetters();
  hud->UpdateLetters(true, true, true, true);
  hud->ResetGixo();
  hud->SetTime("00:01");
  hud->SetRequiredTime("00:30");
  hud->AlertTimeComplete();
  hud->UpdateCollectables({});
  hud->SetBalloonRequirement(3);
  hud->SetButtonEnergyBuy();
  hud->SetLabelAddEnergyButton(true);
  hud->InitBonusRunner();
  hud->FinishBonusRunner();
  Step(200, 0.1f);
  EXPECT_EQ(ran, 0);
  EXPECT_FALSE(hud->HasTimeLabel());
  EXPECT_FALSE(hud->IsShowingLetters());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(LevelHudTest, MissingRequiredElementsAreLoggedAndTheStaminaIsKeptAnyway) {
  LogCapture log;
  Build({.required = true});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'HUD': field 'staminaSlider' is not set"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'HUD': field 'boneLabel' is not set"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'HUD': field 'energyHeartMaps' is empty"));

  EXPECT_EQ(hud->GetEnergyHeartCount(), 0);
  hud->UpdateEnergyUI(2);
  hud->UpdateBoneUI(7);
  // A level without a bar still loses and regains stamina rather than reading an empty bar.
  EXPECT_FLOAT_EQ(hud->GetStaminaSlide(), 100.0f);
  hud->StaminaDown(30);
  EXPECT_FLOAT_EQ(hud->GetStaminaSlide(), 70.0f);
  hud->StaminaDown(500);
  EXPECT_FLOAT_EQ(hud->GetStaminaSlide(), 0.0f);
  hud->StaminaUp(2, 100);
  EXPECT_FLOAT_EQ(hud->GetStaminaSlide(), 2.0f);
  hud->ResetStamina(100);
  EXPECT_FLOAT_EQ(hud->GetStaminaSlide(), 100.0f);
}

TEST_F(LevelHudTest, HeartsWithoutALookOrAnIconAreReported) {
  LogCapture log;
  root = GameObject::Create("HUD");
  root->SetActive(false);
  hud = root->AddComponent<LevelGUIController>();
  hud->boneLabel = Label("Bone Label", root);
  hud->staminaSlider = Child("Stamina", root)->AddComponent<engine::Slider>();
  auto* heart = Child("Heart 1", root)->AddComponent<HeartStatusManager>();
  heart->full = Child("Full", &heart->gameObject());
  hud->energyHeartMaps = {{1, heart}, {2, nullptr}};
  hud->showingLetters = -2.0f;
  root->SetActive(true);
  Step();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "field 'energyHeartMaps' item 1: 'heart' is not set"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'HUD/Heart 1': field 'empty' is not set"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "field 'showingLetters' is -2"));
  EXPECT_FLOAT_EQ(hud->showingLetters, 5.0f);
  EXPECT_EQ(hud->GetEnergyHeartCount(), 2);
  hud->UpdateEnergyUI(0);
  EXPECT_FALSE(heart->full->activeSelf());
  hud->UpdateEnergyUI(2);
  EXPECT_TRUE(heart->full->activeSelf());
}

// ---------------------------------------------------------------------------------------------
// The coin relay

TEST_F(LevelHudTest, CoinRelayRunsOnlyTheActionsItWasGiven) {
  auto* relay = GameObject::Create("Counter")->AddComponent<CoinAnimationController>();
  relay->ShowNumberEvent();  // nothing set: nothing happens
  relay->ChangeStateEvent();
  std::vector<std::string> ran;
  relay->SetUpdateCallback([&] { ran.emplace_back("update"); });
  relay->ChangeState([&] { ran.emplace_back("change"); });
  relay->ShowNumberEvent();
  relay->ChangeStateEvent();
  EXPECT_EQ(ran, (std::vector<std::string>{"update", "change"}));

  // The events are called by name, as the counter's animation does.
  ran.clear();
  EXPECT_TRUE(engine::ComponentRegistry::Call(*relay, "ShowNumberEvent"));
  EXPECT_TRUE(engine::ComponentRegistry::Call(*relay, "ChangeStateEvent"));
  EXPECT_EQ(ran, (std::vector<std::string>{"update", "change"}));
}

// ---------------------------------------------------------------------------------------------
// The LevelHUD template

class LevelHudTemplateTest : public LevelHudTest {
 protected:
  void SetUp() override {
    LevelHudTest::SetUp();
    GameObject* object = engine::Instantiate(engine::TemplateRef{"LevelHUD"});
    ASSERT_NE(object, nullptr);
    hud = object->GetComponent<LevelGUIController>();
    ASSERT_NE(hud, nullptr);
    Step();
  }
};

TEST_F(LevelHudTemplateTest, WiresEveryElementOfTheHud) {
  EXPECT_TRUE(hud->coinLabel && hud->balloonLabel && hud->balloonLabelRequirement);
  EXPECT_TRUE(hud->boneLabel && hud->currentTime && hud->requiredTime);
  EXPECT_TRUE(hud->HasTimeLabel());
  ASSERT_TRUE(hud->staminaSlider);
  EXPECT_FLOAT_EQ(hud->staminaSlider->minValue(), 0.0f);
  EXPECT_FLOAT_EQ(hud->staminaSlider->maxValue(), 100.0f);
  EXPECT_FLOAT_EQ(hud->GetStaminaSlide(), 100.0f);
  EXPECT_FALSE(hud->staminaSlider->interactable);  // the player cannot drag the stamina
  ASSERT_EQ(hud->GetEnergyHeartCount(), 3);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(hud->energyHeartMaps[k].index, k + 1);
    ASSERT_TRUE(hud->energyHeartMaps[k].heart);
    EXPECT_TRUE(hud->energyHeartMaps[k].heart->full && hud->energyHeartMaps[k].heart->empty);
  }
  EXPECT_TRUE(hud->_coinAnimator && hud->_coinAnimationController);
  EXPECT_EQ(&hud->_coinAnimator->gameObject(), &hud->_coinAnimationController->gameObject());
  for (const auto* look : {&hud->_G_ON, &hud->_G_OFF, &hud->_I_ON, &hud->_I_OFF, &hud->_X_ON,
                           &hud->_X_OFF, &hud->_O_ON, &hud->_O_OFF, &hud->_GIXO_Complete}) {
    EXPECT_TRUE(*look);
  }
  EXPECT_TRUE(hud->lettersHidden);
  ASSERT_TRUE(hud->_LettersContainer);
  EXPECT_FALSE(hud->_LettersContainer->activeSelf());
  ASSERT_TRUE(hud->_menuPauseButton && hud->showPowerUps);
  EXPECT_EQ(hud->_menuPauseButton->gameObject().name(), "Pause Button");
  EXPECT_EQ(hud->showPowerUps->gameObject().name(), "Power Up Button");

  hud->UpdateEnergyUI(1);
  EXPECT_TRUE(GameObject::Find("Heart 1 Full") != nullptr);
  EXPECT_TRUE(GameObject::Find("Heart 2 Empty") != nullptr);
  EXPECT_TRUE(GameObject::Find("Heart 3 Empty") != nullptr);
  EXPECT_TRUE(GameObject::Find("Heart 2 Full") == nullptr);
  hud->StaminaDown(130);
  EXPECT_FLOAT_EQ(hud->GetStaminaSlide(), 0.0f);
}

TEST_F(LevelHudTemplateTest, GemCounterPopRelaysItsTwoMomentsOncePerCoin) {
  int updates = 0;
  int hooks = 0;
  hud->SetAnimatorUpdateCoin([&] { ++updates; });
  hud->SetAnimatorChangeState([&] { ++hooks; });
  EXPECT_FALSE(hud->_coinAnimator->GetBool("FadeIn"));

  hud->PlayEffectCoinCollected();
  EXPECT_TRUE(hud->_coinAnimator->GetBool("FadeIn"));
  Step(2);
  EXPECT_TRUE(hud->_coinAnimator->GetCurrentAnimatorStateInfo().IsName("Show"));
  Step(15);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(hooks, 1);
  EXPECT_FALSE(hud->_coinAnimator->GetBool("FadeIn"));  // ready for the next coin
  EXPECT_FALSE(hud->_coinAnimator->GetCurrentAnimatorStateInfo().IsName("Show"));

  // A second coin plays it again; a third before the number shows starts it from the beginning.
  hud->PlayEffectCoinCollected();
  Step(2);
  hud->PlayEffectCoinCollected();
  Step(20);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(hooks, 2);

  // Paused play holds the pop; it finishes when play goes on.
  hud->PlayEffectCoinCollected();
  engine::Time::set_timeScale(0.0f);
  Step(20);
  EXPECT_EQ(updates, 2);
  engine::Time::set_timeScale(1.0f);
  Step(20);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(hooks, 3);
}

}  // namespace
}  // namespace zg::testing

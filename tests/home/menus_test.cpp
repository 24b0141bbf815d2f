// The main and pause menus in the development scene DevMenus, started the way the game starts
// (game manager, sound manager, the shared screens and the score manager), through real frames:
// the real templates, the real slide (0.4 s, 12 frames at 30 per second) and taps on the
// buttons by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/event_manager.h"
#include "data/score_manager.h"
#include "menus/button_menu.h"
#include "menus/main_menu_controller.h"
#include "menus/menu_actions.h"
#include "menus/menu_manager.h"
#include "menus/pause_menu_controller.h"
#include "platform/animation/animator.h"
#include "platform/base/application.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/core/assets.h"
#include "platform/core/scene_loader.h"
#include "player/player_behaviour.h"
#include "shell/shell_fixture.h"
#include "translate/locale_text.h"

namespace zg::testing {
namespace {

using _02_Scripts::GameManager::ScoreManager;
using _02_Scripts::General::EventName;
using _10_Modules::Menu::ButtonMenu;
using _10_Modules::Menu::MainMenuController;
using _10_Modules::Menu::MenuActions;
using _10_Modules::Menu::MenuManager;
using _10_Modules::Menu::PauseMenuController;
using _10_Modules::Translate::LocaleText;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;

// More than one slide (12 frames), and enough for a dialog's fade after it.
constexpr int kOneSlide = 16;

GameObject* FindIn(engine::Scene& scene, const std::string& name) {
  for (const auto& object : scene.objects()) {
    if (object && object->name() == name && object->activeInHierarchy()) return object.get();
  }
  return nullptr;
}

class MenusTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    engine::Application::SetHeadless(true);
    LocaleText::setLang("en");
    GameManager::SetDevelopmentScene("DevMenus");
    StartAndSettle();
    ASSERT_EQ(ActiveScene(), "DevMenus");
    GameObject* root = Find("DevMenus");
    ASSERT_NE(root, nullptr);
    manager = root->GetComponent<MenuManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->_menuActions);
    actions = manager->_menuActions.get();
    mainPanel = actions->_panelMainMenu->GetComponent<MainMenuController>();
    pausePanel = actions->_panelPauseMenu->GetComponent<PauseMenuController>();
    ASSERT_NE(mainPanel, nullptr);
    ASSERT_NE(pausePanel, nullptr);
    sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
  }
  void TearDown() override {
    engine::Time::set_timeScale(1.0f);
    LocaleText::setLang("en");
    engine::Application::SetHeadless(false);
    ShellTest::TearDown();
  }

  // The active object of that name, in the loaded scenes or among the survivors.
  GameObject* Find(const std::string& name) const {
    for (const auto& scene : engine->scenes()) {
      if (GameObject* found = FindIn(*scene, name)) return found;
    }
    return FindIn(engine->persistentScene(), name);
  }
  // A tap on the button of that name, then one frame.
  void Tap(const std::string& name) {
    GameObject* object = Find(name);
    ASSERT_NE(object, nullptr) << name;
    auto* button = object->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << name;
    button->Press();
    Step();
  }
  ButtonMenu* Toggle(const std::string& name) const {
    GameObject* object = Find(name);
    return object == nullptr ? nullptr : object->GetComponent<ButtonMenu>();
  }
  void OpenMain() {
    Tap("Open Main Menu");
    Settle(kOneSlide);
  }
  void OpenPause() {
    Tap("Open Pause Menu");
    Settle(kOneSlide);
  }
  bool MenusShown() const { return actions->gameObject().activeSelf(); }

  MenuManager* manager = nullptr;
  MenuActions* actions = nullptr;
  MainMenuController* mainPanel = nullptr;
  PauseMenuController* pausePanel = nullptr;
  SoundManager* sound = nullptr;
};

TEST_F(MenusTest, MenuButtonOpensTheMainMenuAndIsGivenBackOnceItHasSlidOut) {
  EXPECT_FALSE(MenusShown()) << "the menus start switched off";
  auto* menuButton = Find("Open Main Menu")->GetComponent<engine::Button>();
  Tap("Open Main Menu");
  EXPECT_TRUE(MenusShown());
  EXPECT_FALSE(menuButton->interactable);
  EXPECT_EQ(sound->lastEffect(), "Whoosh");
  Settle(kOneSlide);
  EXPECT_TRUE(mainPanel->GetAnimator()->GetCurrentAnimatorStateInfo().IsName("Shown"));

  Tap("Main Close");
  EXPECT_TRUE(MenusShown()) << "still sliding out";
  Settle(kOneSlide);
  EXPECT_FALSE(MenusShown());
  EXPECT_TRUE(menuButton->interactable);

  // The resume button slides the main menu out too.
  OpenMain();
  Tap("Main Resume");
  Settle(kOneSlide);
  EXPECT_FALSE(MenusShown());
  EXPECT_TRUE(menuButton->interactable);
}

TEST_F(MenusTest, PauseResumesTimeAndRunsTheSlideOutCallbackOnce) {
  std::vector<bool> pauseEvents;
  EventManager::AddListener(EventName::pause, [&](bool value) { pauseEvents.push_back(value); });
  int resumed = 0;
  manager->setFadeOutCallback([&] { ++resumed; });

  OpenPause();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(pausePanel->GetAnimator()->GetCurrentAnimatorStateInfo().IsName("Shown"))
      << "the slide runs in real time while the game is paused";

  Tap("Pause Resume");
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(pauseEvents, std::vector<bool>{false});
  EXPECT_EQ(resumed, 0) << "the callback waits for the end of the slide";
  Settle(kOneSlide);
  EXPECT_EQ(resumed, 1);
  EXPECT_FALSE(MenusShown());
  pausePanel->FadeOutComplete();  // a second report of the same slide-out
  EXPECT_EQ(resumed, 1);

  // The close button slides the pause menu out without resuming the time.
  OpenPause();
  Tap("Pause Close");
  Settle(kOneSlide);
  EXPECT_EQ(resumed, 2);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(MenusTest, SoundAndQualityTogglesSwitchTheManagersAndStoreTheSetting) {
  struct Case {
    std::string toggle;
    std::string key;
    std::function<bool()> state;
  };
  const std::vector<Case> cases = {
      {"Music", "masterMusic", [this] { return sound->GetMaster(); }},
      {"Effects", "effectVolume", [this] { return sound->GetEffect(); }},
      {"Quality", "highQuality", [this] { return gm->IsHighQuality(); }},
  };
  for (const std::string panel : {"Main", "Pause"}) {
    panel == "Main" ? OpenMain() : OpenPause();
    for (const auto& c : cases) {
      SCOPED_TRACE(panel + " " + c.toggle);
      ButtonMenu* toggle = Toggle(panel + " " + c.toggle + " Toggle");
      ASSERT_NE(toggle, nullptr);
      const bool before = c.state();
      EXPECT_EQ(toggle->isActive(), before);
      for (int tap = 0; tap < 2; ++tap) {
        const bool expected = tap == 0 ? !before : before;
        Tap(panel + " " + c.toggle + " Toggle");
        EXPECT_EQ(sound->lastEffect(), "buttonNav");
        EXPECT_EQ(c.state(), expected);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), expected ? 1 : 0);
        EXPECT_EQ(toggle->isActive(), expected);
        EXPECT_EQ(toggle->enableImage->activeSelf(), expected);
        EXPECT_EQ(toggle->disableImage->activeSelf(), !expected);
      }
    }
    Tap(panel + " Close");
    Settle(kOneSlide);
  }
  // High quality is the engine's top quality level.
  OpenMain();
  Tap("Main Quality Toggle");
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 5);
}

TEST_F(MenusTest, ControlToggleStoresTheModeAndTheDogAndLevelFollowAtOnce) {
  PlayerPrefs::DeleteKey("typeControl");
  int levelSwitches = 0;
  gm->setChangeControlMode([&] { ++levelSwitches; });

  OpenMain();
  EXPECT_TRUE(Toggle("Main Joystick Toggle")->isActive()) << "absent means the joystick";
  Tap("Main Joystick Toggle");
  EXPECT_EQ(PlayerPrefs::GetString("typeControl"), "Buttons");
  EXPECT_FALSE(Toggle("Main Joystick Toggle")->isActive());
  EXPECT_EQ(levelSwitches, 0) << "only the pause menu switches the level's input";
  Tap("Main Close");
  Settle(kOneSlide);

  GameObject* dog = engine::Instantiate(engine::TemplateRef{"Dog"});
  ASSERT_NE(dog, nullptr);
  Step();
  auto* player = _02_Scripts::Player::PlayerBehaviour::Instance();
  ASSERT_NE(player, nullptr);
  player->SetControlMode("Joystick");
  EXPECT_EQ(player->controlMode, "Buttons");

  OpenPause();
  EXPECT_FALSE(Toggle("Pause Joystick Toggle")->isActive()) << "the pause menu shows the change";
  Tap("Pause Joystick Toggle");
  EXPECT_EQ(PlayerPrefs::GetString("typeControl"), "Joystick");
  EXPECT_EQ(levelSwitches, 1);
  EXPECT_EQ(player->controlMode, "Joystick");
  EXPECT_TRUE(Toggle("Pause Joystick Toggle")->isActive());
}

TEST_F(MenusTest, LanguageFlagsStoreTheLanguageRetitleAndTellEveryListener) {
  std::vector<bool> raised;
  EventManager::AddListener(EventName::changeLanguage, [&](bool v) { raised.push_back(v); });
  struct Case {
    std::string flag;
    std::string code;
    std::string title;
    std::string resume;
  };
  // Japanese has no text table: its texts are the English ones.
  const std::vector<Case> cases = {{"ES", "es", "Pausa", "Continuar"},
                                   {"JP", "jp", "Pause", "Resume"},
                                   {"EN", "en", "Pause", "Resume"}};
  OpenPause();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    raised.clear();
    Tap("Pause Lang " + c.flag);
    EXPECT_EQ(sound->lastEffect(), "buttonNav");
    EXPECT_EQ(PlayerPrefs::GetString("lang"), c.code);
    EXPECT_EQ(LocaleText::getLang(), c.code);
    EXPECT_EQ(raised, std::vector<bool>{true});
    EXPECT_EQ(pausePanel->_title->text, c.title);
    EXPECT_EQ(pausePanel->_resume->label->text, c.resume);
    for (const std::string flag : {"EN", "ES", "JP"}) {
      ButtonMenu* button = Toggle("Pause Lang " + flag);
      const bool chosen = flag == c.flag;
      EXPECT_EQ(button->isActive(), chosen) << flag;
      EXPECT_FLOAT_EQ(button->transform().localScale().x, chosen ? 1.0f : 0.8f) << flag;
      EXPECT_FLOAT_EQ(button->flagImage->color.a, chosen ? 1.0f : 0.5f) << flag;
    }
  }
  // The main menu opened later shows the language chosen in the pause menu.
  Tap("Pause Lang ES");
  Tap("Pause Close");
  Settle(kOneSlide);
  OpenMain();
  EXPECT_EQ(mainPanel->_title->text, "Menú");
  EXPECT_TRUE(Toggle("Main Lang ES")->isActive());
}

TEST_F(MenusTest, ClosingTheGameWaitsForTheConfirmAndThePauseMenuChargesTheLevel) {
  OpenMain();
  Tap("Main Close Game");
  Settle(kOneSlide);
  ASSERT_NE(Find("Confirm Button"), nullptr) << "the confirm dialog is shown";
  Tap("Cancel Button");
  Settle(kOneSlide);
  EXPECT_FALSE(engine::Application::IsQuitting());
  Tap("Main Close Game");
  Settle(kOneSlide);
  Tap("Confirm Button");
  Settle(kOneSlide);
  EXPECT_TRUE(engine::Application::IsQuitting());
  EXPECT_EQ(ScoreManager::Instance()->GetEnergy(), 5) << "the main menu charges nothing";

  engine::Application::ResetQuit();
  Tap("Main Close");
  Settle(kOneSlide);
  PlayerPrefs::SetInt("takeHeart", 1);
  OpenPause();
  Tap("Pause Close Game");
  Settle(kOneSlide);
  EXPECT_FALSE(engine::Application::IsQuitting());
  Tap("Confirm Button");
  Settle(kOneSlide);
  EXPECT_TRUE(engine::Application::IsQuitting());
  EXPECT_EQ(ScoreManager::Instance()->GetEnergy(), 4);
  EXPECT_EQ(PlayerPrefs::GetInt("takeHeart", -1), 0);
}

TEST_F(MenusTest, QuittingTheLevelChargesOneEnergyClearsTheEntryAndLeavesForTheHome) {
  PlayerPrefs::SetInt("takeHeart", 1);
  OpenPause();
  Tap("Pause Quit Level");
  Settle(kOneSlide);
  Tap("Cancel Button");
  Settle(kOneSlide);
  EXPECT_EQ(ScoreManager::Instance()->GetEnergy(), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("takeHeart", -1), 1);
  EXPECT_EQ(ActiveScene(), "DevMenus");

  Tap("Pause Quit Level");
  Settle(kOneSlide);
  Tap("Confirm Button");
  Settle(60);
  EXPECT_EQ(ScoreManager::Instance()->GetEnergy(), 4);
  EXPECT_EQ(PlayerPrefs::GetInt("takeHeart", -1), 0);
  EXPECT_EQ(ActiveScene(), "country") << "a story level returns to the current home";
}

TEST_F(MenusTest, PrivacyOpensOnlyAnHttpOrHttpsAddress) {
  struct Case {
    std::string url;
    std::string logged;
  };
  const std::vector<Case> cases = {
      {"https://zoble-gixo.example/privacy",
       "Headless: not opening 'https://zoble-gixo.example/privacy'"},
      {"HTTP://zoble-gixo.example/p?a=1",
       "Headless: not opening 'HTTP://zoble-gixo.example/p?a=1'"},
      {"", "[MainMenuController] No privacy address is set; nothing opens"},
      {"file:///etc/passwd",
       "[MainMenuController] The privacy address 'file:///etc/passwd' is "
       "not an http or https address; nothing opens"},
      {"javascript:alert(1)", "is not an http or https address"},
      {"https://zoble gixo.example/$(reboot)", "is not an http or https address"},
  };
  EXPECT_EQ(mainPanel->_privacyUrl, "https://zoble-gixo.example/privacy") << "the template's";
  OpenMain();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    mainPanel->_privacyUrl = c.url;
    LogCapture log;
    Tap("Main Privacy");
    EXPECT_EQ(sound->lastEffect(), "buttonNav");
    EXPECT_TRUE(log.Contains(c.logged));
    const bool opens = c.logged.starts_with("Headless");
    EXPECT_EQ(log.Contains(LogLevel::Warning, "nothing opens"), !opens);
  }
  EXPECT_TRUE(MenusShown()) << "the menu stays open";
}

TEST_F(MenusTest, MenusTemplateAndAMissingMenuActionsAreSafe) {
  // The shared template: both panels under one MenuActions, each with its close button.
  GameObject* menus = engine::Instantiate(engine::TemplateRef{"Menus"});
  ASSERT_NE(menus, nullptr);
  auto* shared = menus->GetComponent<MenuActions>();
  ASSERT_NE(shared, nullptr);
  EXPECT_NE(shared->mainController(), nullptr);
  EXPECT_NE(shared->pauseController(), nullptr);
  EXPECT_TRUE(shared->_closeMainMenu);
  EXPECT_TRUE(shared->_closePauseMenu);

  // A MenuManager without its MenuActions says so and shows nothing.
  auto* bare = GameObject::Create("Bare Menus")->AddComponent<MenuManager>();
  LogCapture log;
  bare->ShowPauseMenu();
  bare->ShowMainMenu(nullptr);
  bare->HideMainMenu();
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_TRUE(log.Contains("[MenuManager] No MenuActions set on 'Bare Menus'"));
}

}  // namespace
}  // namespace zg::testing

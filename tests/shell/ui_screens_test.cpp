// The shared screens: the curtain, the confirm dialog and the alert, the market, victory and
// runner game-over slots, the fade protocol and the start-up loading screen. Everything runs
// through the engine's frames with the real templates of assets/templates, so the fades are
// the real 0.35 s animations (11 frames at 30 per second) and taps go through the interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/event_manager.h"
#include "platform/animation/animator.h"
#include "platform/base/log.h"
#include "platform/core/assets.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/scene_loader.h"
#include "platform/interface/rect_transform.h"
#include "platform/interface/ui_canvas.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_widgets.h"
#include "platform/services/ad_service.h"
#include "shell/fade_in_out_controller.h"
#include "shell/loading_screen.h"
#include "shell/modal_ui_manager.h"
#include "shell/shell_fixture.h"
#include "shell/show_alert_trigger.h"
#include "shell/ui_manager.h"
#include "translate/locale_text.h"

namespace zg {
namespace {

using _02_Scripts::GameManager::LoadingScreenController;
using _02_Scripts::GameManager::UIManager;
using _10_Modules::Modals::ModalUIManager;
using _10_Modules::Modals::ModalUIType;
using _10_Modules::Modals::Graphics::ModalUIEvent;
using _10_Modules::Translate::LocaleText;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

constexpr float kFrame = 1.0f / 30.0f;
// More than one fade (11 frames) and less than two.
constexpr int kOneFade = 14;

// Screens that stand in for the victory, runner game-over and market screens: they record
// what the user-interface manager asks of them.
class ProbeVictoryScreen : public engine::Component, public IVictoryScreen {
 public:
  void Init(int starCount, bool, const std::vector<std::string>& taken, bool, int bonesCollected,
            int, bool, int, int, Action reset, Action finish, Action duplicate) override {
    stars = starCount;
    letters = taken;
    bones = bonesCollected;
    resetCallback = std::move(reset);
    finishCallback = std::move(finish);
    duplicateCallback = std::move(duplicate);
  }
  void Show() override { shownWhileActive = gameObject().activeInHierarchy(); }
  void DuplicateBones(int value, int required) override { duplicated = {value, required}; }

  int stars = -1;
  std::vector<std::string> letters;
  int bones = -1;
  Action resetCallback, finishCallback, duplicateCallback;
  bool shownWhileActive = false;
  std::pair<int, int> duplicated{0, 0};
};

class ProbeGameOverRunnerScreen : public engine::Component, public IGameOverRunnerScreen {
 public:
  void ShowContinue(Action callback, int runPoints, int, int, Action finishAction, Action again,
                    Action closeAction) override {
    points = runPoints;
    continueRunner = std::move(callback);
    finish = std::move(finishAction);
    playAgain = std::move(again);
    close = std::move(closeAction);
  }
  int points = -1;
  Action continueRunner, finish, playAgain, close;
};

class ProbeMarketScreen : public engine::Component, public IMarketScreen {
 public:
  void CreatePurchaseManager(std::function<void(std::string)> notify) override {
    status = std::move(notify);
  }
  void GoTo(const std::string& page) override { pages.push_back(page); }
  void Back() override { ++backs; }
  std::vector<std::string> pages;
  std::function<void(std::string)> status;
  int backs = 0;
};

ZG_REGISTER_COMPONENT(ProbeVictoryScreen);
ZG_REGISTER_COMPONENT(ProbeGameOverRunnerScreen);
ZG_REGISTER_COMPONENT(ProbeMarketScreen);

// A fresh engine with the user-interface manager made from its real template and started.
class UIScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LocaleText::setLang("en");
    EventManager::Initialize();  // the translated titles listen for language changes
    ui = CreateManager("UIManager");
  }
  void TearDown() override {
    LocaleText::setLang("en");
    EventManager::Clear();
  }

  UIManager* CreateManager(const std::string& templateName) {
    GameObject* object = engine::Instantiate(engine::TemplateRef{templateName});
    if (object == nullptr) return nullptr;
    auto* manager = object->GetComponent<UIManager>();
    Step();  // its first frame creates the screens
    return manager;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
  }
  // Frames until done() holds, at most limit; the frames it took, or -1.
  int StepUntil(const std::function<bool()>& done, int limit = 60) {
    for (int i = 1; i <= limit; ++i) {
      Step();
      if (done()) return i;
    }
    return -1;
  }

  // A tap in the middle of the active object's rectangle, through the interface.
  void Tap(const std::string& objectName) {
    GameObject* object = GameObject::Find(objectName);
    ASSERT_NE(object, nullptr) << objectName;
    auto rect = object->GetComponent<engine::RectTransform>()->ScreenRect();
    ASSERT_TRUE(rect.has_value()) << objectName;
    const engine::Vector2 centre{rect->x + rect->width / 2, rect->y + rect->height / 2};
    engine.input().PushPointer({engine::PointerEvent::Kind::Down, centre, 0});
    engine.input().PushPointer({engine::PointerEvent::Kind::Up, centre, 0});
    Step();
  }

  static std::string TextOf(const std::string& objectName) {
    GameObject* object = GameObject::Find(objectName);
    if (object == nullptr) return "<no " + objectName + ">";
    auto* text = object->GetComponent<engine::Text>();
    return text != nullptr ? text->text : "<no text>";
  }

  static float AlphaOf(GameObject* object) {
    auto* group = object->GetComponent<engine::CanvasGroup>();
    return group != nullptr ? group->alpha : -1.0f;
  }

  engine::Engine engine;
  UIManager* ui = nullptr;
};

// ---------------------------------------------------------------------------------------------
// The curtain

TEST_F(UIScreensTest, CurtainCoversTheScreenAfterItsFadeAndUncoversItAfterTheOther) {
  ASSERT_NE(ui, nullptr);
  GameObject* curtain = ui->curtain();
  ASSERT_NE(curtain, nullptr);
  EXPECT_FALSE(curtain->activeSelf()) << "hidden until asked for";

  std::vector<std::string> ran;
  ui->CloseCurtain([&] { ran.emplace_back("closed"); });
  EXPECT_TRUE(curtain->activeSelf());
  EXPECT_TRUE(ui->IsCurtainClosed());
  Step(5);
  EXPECT_TRUE(ran.empty()) << "the fade is still running";
  EXPECT_GT(AlphaOf(curtain), 0.0f);
  EXPECT_LT(AlphaOf(curtain), 1.0f);
  const int frames = StepUntil([&] { return !ran.empty(); });
  EXPECT_GT(frames, 0);
  EXPECT_LE(frames + 5, 12) << "0.35 s at 30 frames per second";
  EXPECT_EQ(AlphaOf(curtain), 1.0f);

  // Asked to close while it already covers the screen: nothing plays, yet the caller hears.
  ui->CloseCurtain([&] { ran.emplace_back("closed again"); });
  EXPECT_GT(StepUntil([&] { return ran.size() == 2; }, 4), 0);

  ui->OpenCurtain([&] { ran.emplace_back("opened"); });
  Step(5);
  EXPECT_TRUE(curtain->activeSelf()) << "still fading out";
  EXPECT_GT(StepUntil([&] { return ran.size() == 3; }), 0);
  EXPECT_EQ(ran, (std::vector<std::string>{"closed", "closed again", "opened"}));
  EXPECT_FALSE(curtain->activeSelf());
  EXPECT_FALSE(ui->IsCurtainClosed());
}

TEST_F(UIScreensTest, CurtainKeepsOnlyTheLastRequestsCallback) {
  ASSERT_NE(ui, nullptr);
  std::vector<std::string> ran;
  ui->CloseCurtain([&] { ran.emplace_back("first close"); });
  ui->CloseCurtain([&] { ran.emplace_back("second close"); });
  Step(kOneFade);
  EXPECT_EQ(ran, std::vector<std::string>{"second close"});

  // Closed and at once opened: the show is overtaken, only the open's callback runs.
  ran.clear();
  ui->OpenCurtain([&] { ran.emplace_back("opened"); });
  Step(kOneFade);
  ui->CloseCurtain([&] { ran.emplace_back("closed"); });
  ui->OpenCurtain([&] { ran.emplace_back("opened at once"); });
  Step(2 * kOneFade);
  EXPECT_EQ(ran, (std::vector<std::string>{"opened", "opened at once"}));
  EXPECT_FALSE(ui->curtain()->activeSelf());

  // Opened in the very frame the close ends: the end of the close does not answer the open,
  // which still fades the curtain out.
  ran.clear();
  ui->CloseCurtain([&] { ran.emplace_back("closed"); });
  ASSERT_GT(StepUntil([&] { return AlphaOf(ui->curtain()) > 0.9f; }), 0);  // one frame left
  ui->OpenCurtain([&] { ran.emplace_back("opened late"); });
  Step();
  EXPECT_TRUE(ran.empty());
  EXPECT_TRUE(ui->curtain()->activeSelf());
  EXPECT_GT(StepUntil([&] { return !ran.empty(); }), 5);
  EXPECT_EQ(ran, std::vector<std::string>{"opened late"});
  EXPECT_FALSE(ui->curtain()->activeSelf());
}

TEST_F(UIScreensTest, OpeningACurtainThatIsNotShownRunsAtOnce) {
  ASSERT_NE(ui, nullptr);
  bool ran = false;
  ui->OpenCurtain([&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_FALSE(ui->curtain()->activeSelf());
}

// ---------------------------------------------------------------------------------------------
// The dialogs

TEST_F(UIScreensTest, CancelledConfirmRunsOnlyTheCancelActionAfterTheFadeAndHides) {
  ASSERT_NE(ui, nullptr);
  int confirmed = 0;
  int cancelled = 0;
  ui->ShowModalConfirm(
      "Leave the level?", [&] { ++confirmed; }, [&] { ++cancelled; }, "confirm", "cancel");
  GameObject* dialog = ui->confirmDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->activeSelf());
  Step(kOneFade);
  EXPECT_EQ(AlphaOf(GameObject::Find("Confirm Panel")), 1.0f);
  EXPECT_EQ(TextOf("Confirm Description"), "Leave the level?");

  Tap("Cancel Button");
  EXPECT_EQ(cancelled, 0) << "the answer waits for the fade-out";
  EXPECT_TRUE(dialog->activeSelf());
  Tap("Confirm Button");  // a second answer while it fades out changes nothing
  EXPECT_GT(StepUntil([&] { return cancelled > 0; }), 0);
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(confirmed, 0);
  EXPECT_FALSE(dialog->activeSelf());
  Step(kOneFade);
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(confirmed, 0);
}

TEST_F(UIScreensTest, ScreensPlayTheirSounds) {
  ASSERT_NE(ui, nullptr);
  using _02_Scripts::GameManager::SoundManager;
  auto* sound = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
  Step();
  const int before = sound->effectsPlayed();
  ui->CloseCurtain(nullptr);
  EXPECT_EQ(sound->lastEffect(), "closeCurtain");
  Step(kOneFade);
  ui->OpenCurtain(nullptr);
  EXPECT_EQ(sound->lastEffect(), "openCurtain");
  Step(kOneFade);

  // Showing: "Whoosh" from the dialog and from its face; the answer: the button's sound, then
  // "Whoosh" from both again.
  ui->ShowModalConfirm("?", nullptr, nullptr, "confirm", "cancel");
  EXPECT_EQ(sound->effectsPlayed(), before + 4);
  EXPECT_EQ(sound->lastEffect(), "Whoosh");
  Step(kOneFade);
  sound->pause = true;  // interface sounds play during pauses too
  GameObject::Find("Cancel Button")->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(sound->effectsPlayed(), before + 7);
  EXPECT_EQ(sound->lastEffect(), "Whoosh");
}

TEST_F(UIScreensTest, DialogLabelsComeFromTheTablesInUpperCase) {
  ASSERT_NE(ui, nullptr);
  struct Case {
    const char* lang;
    const char* keyAccept;
    const char* keyCancel;
    const char* accept;
    const char* cancel;
  };
  const Case cases[] = {
      {"en", "confirm", "cancel", "CONFIRM", "CANCEL"},
      {"es", "confirm", "cancel", "CONFIRMAR", "CANCELAR"},
      {"es", "accept", "resume", "ACEPTAR", "CONTINUAR"},
      {"es", "noSuchAcceptKey", "noSuchCancelKey", "CONFIRM", "CANCEL"},
      {"en", "", "", "CONFIRM", "CANCEL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + " " + c.keyAccept);
    LocaleText::setLang(c.lang);
    ui->ShowModalConfirm("Text as given", nullptr, nullptr, c.keyAccept, c.keyCancel);
    ui->ShowModalAlert("Alert as given", nullptr, nullptr, c.keyAccept);
    Step();
    EXPECT_EQ(TextOf("Confirm Label"), c.accept);
    EXPECT_EQ(TextOf("Cancel Label"), c.cancel);
    EXPECT_EQ(TextOf("Confirm Description"), "Text as given");
    EXPECT_EQ(TextOf("Alert Accept Label"), c.accept);
    EXPECT_EQ(TextOf("Alert Description"), "Alert as given");
  }
}

TEST_F(UIScreensTest, KeyboardAndControllerAnswerTheDialog) {
  ASSERT_NE(ui, nullptr);
  struct Case {
    const char* button;
    const char* answer;
  };
  // "Action" submits the selected control, which the dialog makes its confirm button.
  for (const Case c : {Case{"Action", "confirm"}, Case{"Cancel", "cancel"}}) {
    SCOPED_TRACE(c.button);
    std::vector<std::string> answers;
    ui->ShowModalConfirm(
        "?", [&] { answers.emplace_back("confirm"); }, [&] { answers.emplace_back("cancel"); },
        "confirm", "cancel");
    Step(kOneFade);
    engine.input().SetButton(c.button, true);
    Step();
    engine.input().SetButton(c.button, false);
    EXPECT_GT(StepUntil([&] { return !answers.empty(); }), 0);
    EXPECT_EQ(answers, std::vector<std::string>{c.answer});
    EXPECT_FALSE(ui->confirmDialog()->activeSelf());
  }
}

TEST_F(UIScreensTest, ActionThatOpensTheDialogAgainKeepsItShown) {
  ASSERT_NE(ui, nullptr);
  std::vector<std::string> answers;
  ui->ShowModalConfirm(
      "First",
      [&] {
        answers.emplace_back("first confirmed");
        ui->ShowModalConfirm(
            "Second", [&] { answers.emplace_back("second confirmed"); }, nullptr, "confirm",
            "cancel");
      },
      nullptr, "confirm", "cancel");
  Step(kOneFade);
  Tap("Confirm Button");
  Step(kOneFade);
  EXPECT_EQ(answers, std::vector<std::string>{"first confirmed"});
  ASSERT_TRUE(ui->confirmDialog()->activeSelf());
  EXPECT_EQ(TextOf("Confirm Description"), "Second");
  Tap("Confirm Button");
  Step(kOneFade);
  EXPECT_EQ(answers, (std::vector<std::string>{"first confirmed", "second confirmed"}));
  EXPECT_FALSE(ui->confirmDialog()->activeSelf());
}

TEST_F(UIScreensTest, ModalManagerFillsMissingDataFromTheTablesAndRefusesOtherTypes) {
  ASSERT_NE(ui, nullptr);
  auto* manager = ui->confirmDialog()->GetComponent<ModalUIManager>();
  ASSERT_NE(manager, nullptr);
  ui->confirmDialog()->SetActive(true);

  std::vector<ModalUIEvent> heard;
  manager->Show(
      static_cast<ModalUIType>(7), {{"content", "never"}},
      [&](ModalUIEvent e) { heard.push_back(e); }, true);
  Step(kOneFade);
  EXPECT_NE(TextOf("Confirm Description"), "never") << "another type shows nothing";
  EXPECT_EQ(AlphaOf(GameObject::Find("Confirm Panel")), 0.0f);

  manager->Show(
      ModalUIType::confirm, {}, [&](ModalUIEvent e) { heard.push_back(e); }, false);
  Step(kOneFade);
  EXPECT_EQ(TextOf("Confirm Description"), "ARE YOU SURE?");
  EXPECT_EQ(TextOf("Confirm Label"), "CONFIRM");
  EXPECT_EQ(TextOf("Cancel Label"), "CANCEL");
  // Without autoclose every answer is heard at once and the dialog stays.
  Tap("Confirm Button");
  Tap("Cancel Button");
  EXPECT_EQ(heard, (std::vector<ModalUIEvent>{ModalUIEvent::confirm, ModalUIEvent::cancel}));
  EXPECT_NE(GameObject::Find("Confirm Panel"), nullptr);
}

TEST_F(UIScreensTest, ShowAlertTriggerOpensTheAlertWithTableTexts) {
  ASSERT_NE(ui, nullptr);
  auto* trigger = GameObject::Create("Sign")->AddComponent<ShowAlertTrigger>();
  trigger->textContentKey = "confirmAction";
  trigger->textContentDefault = "Sure?";
  trigger->textAcceptKey = "accept";
  EXPECT_TRUE(engine::ComponentRegistry::Call(*trigger, "Show"));
  Step(kOneFade);
  ASSERT_TRUE(ui->alertDialog()->activeSelf());
  EXPECT_EQ(TextOf("Alert Description"), "ARE YOU SURE?");
  EXPECT_EQ(TextOf("Alert Accept Label"), "ACCEPT");
  Tap("Alert Accept Button");
  EXPECT_GT(StepUntil([&] { return !ui->alertDialog()->activeSelf(); }), 0);

  trigger->textContentKey = "noSuchKey";
  trigger->Show();
  Step();
  EXPECT_EQ(TextOf("Alert Description"), "SURE?");
}

// ---------------------------------------------------------------------------------------------
// The market, victory and runner game-over slots

class UIScreensSlotsTest : public UIScreensTest {
 protected:
  void SetUp() override {
    LocaleText::setLang("en");
    EventManager::Initialize();
    auto screen = [](const char* name, const char* component) {
      engine::Assets::RegisterTemplate(
          name, engine::Json::parse(std::string(R"({"objects": [{"id": 1, "name": ")") + name +
                                    R"(", "components": [{"type": ")" + component + R"("}]}]})"));
    };
    screen("ProbeMarket", "ProbeMarketScreen");
    screen("ProbeVictory", "ProbeVictoryScreen");
    screen("ProbeGameOver", "ProbeGameOverRunnerScreen");
    engine::Assets::RegisterTemplate("ProbeUIManager", engine::Json::parse(R"({"objects": [
      {"id": 1, "name": "UIManager", "components": [{"type": "UIManager", "fields": {
        "StorePrefab": "ProbeMarket", "summaryVictoryManager": "ProbeVictory",
        "gameOverRunnerManager": "ProbeGameOver"}}]}]})"));
    ui = CreateManager("ProbeUIManager");
  }
  void TearDown() override {
    for (const char* name : {"ProbeMarket", "ProbeVictory", "ProbeGameOver", "ProbeUIManager"}) {
      engine::Assets::UnregisterTemplate(name);
    }
    UIScreensTest::TearDown();
  }
};

TEST_F(UIScreensSlotsTest, MarketShowsGoesToThePageAndRunsTheHideActionBeforeHiding) {
  ASSERT_NE(ui, nullptr);
  GameObject* market = ui->market();
  ASSERT_NE(market, nullptr);
  EXPECT_FALSE(market->activeSelf());
  auto* screen = market->GetComponent<ProbeMarketScreen>();

  ui->ShowMarket("Coins");
  EXPECT_TRUE(market->activeSelf());
  EXPECT_EQ(screen->pages, std::vector<std::string>{"Coins"});

  bool shownWhenNotified = false;
  ui->SetHideMarket([&] { shownWhenNotified = market->activeSelf(); });
  ui->HideMarket();
  EXPECT_TRUE(shownWhenNotified) << "the hide action runs first";
  EXPECT_FALSE(market->activeSelf());

  // The page enumeration names the same tabs.
  ui->ShowMarket(MarketPage::PowerUps);
  EXPECT_EQ(screen->pages.back(), "PowerUps");
  // The back key goes to the shown market's screen, and to nothing once it is hidden.
  EXPECT_TRUE(ui->BackOverMarket());
  EXPECT_EQ(screen->backs, 1);
  ui->HideMarket();
  EXPECT_FALSE(ui->BackOverMarket());
  EXPECT_EQ(screen->backs, 1);

  // The market's catalogue was made at the manager's first frame and reports through it.
  ASSERT_TRUE(screen->status);
  std::vector<std::string> statuses;
  EXPECT_EQ(ui->marketState(), "disabled");
  screen->status("init");
  EXPECT_EQ(ui->marketState(), "init");
  ui->SetNotifyMarketStatus([&](const std::string& s) { statuses.push_back(s); });
  screen->status("complete");
  EXPECT_EQ(ui->marketState(), "complete");
  EXPECT_EQ(statuses, std::vector<std::string>{"complete"});
}

TEST_F(UIScreensSlotsTest, RunnerGameOverHidesBeforeEveryChoiceButFinish) {
  ASSERT_NE(ui, nullptr);
  GameObject* screenObject = ui->gameOverRunnerScreen();
  ASSERT_NE(screenObject, nullptr);
  auto* screen = screenObject->GetComponent<ProbeGameOverRunnerScreen>();
  struct Case {
    const char* choice;
    std::function<void()> ProbeGameOverRunnerScreen::*action;
    bool shownAfter;
  };
  const Case cases[] = {
      {"continue", &ProbeGameOverRunnerScreen::continueRunner, false},
      {"finish", &ProbeGameOverRunnerScreen::finish, true},
      {"play again", &ProbeGameOverRunnerScreen::playAgain, false},
      {"close", &ProbeGameOverRunnerScreen::close, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    std::vector<std::string> ran;
    bool shownWhenRun = true;
    auto record = [&](const char* name) {
      return [&, name] {
        ran.emplace_back(name);
        shownWhenRun = screenObject->activeSelf();
      };
    };
    ui->ShowGameOverRunner(record("continue"), 1200, 30, 2, record("finish"), record("play again"),
                           record("close"));
    EXPECT_TRUE(screenObject->activeSelf());
    EXPECT_EQ(screen->points, 1200);
    (screen->*c.action)();
    EXPECT_EQ(ran, std::vector<std::string>{c.choice});
    EXPECT_EQ(shownWhenRun, c.shownAfter);
    EXPECT_EQ(screenObject->activeSelf(), c.shownAfter);
  }
}

TEST_F(UIScreensSlotsTest, VictoryIsInitialisedShownAndHiddenAfterResetOrFinish) {
  ASSERT_NE(ui, nullptr);
  GameObject* screenObject = ui->victoryScreen();
  ASSERT_NE(screenObject, nullptr);
  auto* screen = screenObject->GetComponent<ProbeVictoryScreen>();
  for (const bool reset : {true, false}) {
    SCOPED_TRACE(reset ? "reset" : "finish");
    std::vector<std::string> ran;
    bool shownWhenRun = false;
    ui->ShowVictory(
        3, false, {"G", "X"}, true, 120, 100, true, 2, 3,
        [&] {
          ran.emplace_back("reset");
          shownWhenRun = screenObject->activeSelf();
        },
        [&] {
          ran.emplace_back("finish");
          shownWhenRun = screenObject->activeSelf();
        },
        [&] { ran.emplace_back("double"); });
    EXPECT_TRUE(screenObject->activeSelf());
    EXPECT_TRUE(screen->shownWhileActive) << "the show animation starts on the shown screen";
    EXPECT_EQ(screen->stars, 3);
    EXPECT_EQ(screen->letters, (std::vector<std::string>{"G", "X"}));
    EXPECT_EQ(screen->bones, 120);
    screen->duplicateCallback();
    EXPECT_TRUE(screenObject->activeSelf()) << "doubling the bones keeps the screen";
    (reset ? screen->resetCallback : screen->finishCallback)();
    EXPECT_EQ(ran, (std::vector<std::string>{"double", reset ? "reset" : "finish"}));
    EXPECT_TRUE(shownWhenRun) << "the action runs before the screen hides";
    EXPECT_FALSE(screenObject->activeSelf());
  }
  ui->VictoryDuplicateBones(240, 100);
  EXPECT_EQ(screen->duplicated, std::make_pair(240, 100));
  ui->ShowVictory(1, false, {}, false, 0, 100, false, 0, 3, nullptr, nullptr, nullptr);
  ui->HideVictory();
  EXPECT_FALSE(screenObject->activeSelf());
}

TEST_F(UIScreensTest, SlotScreensShowAndMissingScreensAreReported) {
  ASSERT_NE(ui, nullptr);
  LogCapture log;
  ui->ShowMarket();
  ui->ShowVictory(2, false, {}, true, 100, 100, false, 0, 3, nullptr, nullptr, nullptr);
  ui->ShowGameOverRunner(nullptr, 10, 1, 0, nullptr, nullptr, nullptr);
  Step();
  EXPECT_EQ(TextOf("MarketScreen Title"), "STORE");
  EXPECT_EQ(TextOf("VictoryScreen Title"), "LEVEL COMPLETE");
  EXPECT_EQ(TextOf("Continue Title"), "CONTINUE?");
  // The victory and runner screens are the real ones: their controllers take the calls,
  // nothing is reported.
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "[UIManager] The victory screen has no"));
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "[UIManager] The runner game-over screen has no"));

  // A manager without templates has no screens: requests are logged, the curtain still
  // answers (on the next frame) so scene changes go on.
  auto* bare = GameObject::Create("Bare")->AddComponent<UIManager>();
  Step();
  bare->ShowModalConfirm("?", nullptr, nullptr, "confirm", "cancel");
  bare->ShowVictory(0, false, {}, false, 0, 0, false, 0, 0, nullptr, nullptr, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[UIManager] No confirm dialog to show"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[UIManager] No victory screen to show"));
  bool covered = false;
  bare->CloseCurtain([&] { covered = true; });
  EXPECT_FALSE(covered);
  Step();
  EXPECT_TRUE(covered);
}

TEST_F(UIScreensTest, RewardedVideosGoThroughTheAdManagerWhenThereIsOne) {
  ASSERT_NE(ui, nullptr);
  ASSERT_TRUE(ui->adManager);
  engine::AdService::Initialize("zoble-gixo", true);
  engine::AdService::SetFixedResult(engine::ShowResult::Skipped);
  std::vector<std::string> ran;
  auto record = [&](const char* what) { return [&, what] { ran.emplace_back(what); }; };
  ui->ShowAd("Energy", record("finished"), record("skipped"), record("failed"));
  EXPECT_GT(StepUntil([&] { return !ran.empty(); }, 10), 0);
  EXPECT_EQ(ran, std::vector<std::string>{"skipped"});

  // Without an ad manager nothing is shown and no action runs.
  ran.clear();
  auto* bare = GameObject::Create("Bare")->AddComponent<UIManager>();
  bare->ShowAd("Energy", record("finished"), record("skipped"), record("failed"));
  Step(10);
  EXPECT_TRUE(ran.empty());
  engine::AdService::Reset();
}

// ---------------------------------------------------------------------------------------------
// The fade protocol on other panels

TEST_F(UIScreensTest, FadeInOutControllerRunsTheLastCallbackAtTheEndOfItsFade) {
  engine::Assets::RegisterTemplate("ProbeFadePanel", engine::Json::parse(R"({"objects": [
    {"id": 1, "name": "Pre-game Panel", "components": [
      {"type": "Canvas"}, {"type": "CanvasGroup", "fields": {"alpha": 0}},
      {"type": "Animator", "fields": {"controller": "FadeCompleted"}},
      {"type": "FadeInOutController"}]}]})"));
  GameObject* panel = engine::Instantiate(engine::TemplateRef{"ProbeFadePanel"});
  engine::Assets::UnregisterTemplate("ProbeFadePanel");
  ASSERT_NE(panel, nullptr);
  auto* fade = panel->GetComponent<FadeInOutController>();
  std::vector<std::string> ran;

  fade->FadeIn([&] { ran.emplace_back("in"); });
  Step(5);
  EXPECT_TRUE(ran.empty());
  Step(kOneFade - 5);
  EXPECT_EQ(ran, std::vector<std::string>{"in"});
  EXPECT_EQ(AlphaOf(panel), 1.0f);

  // Out, and back in before the fade-out ended: only the fade-in's callback runs.
  fade->FadeOut([&] { ran.emplace_back("out"); });
  Step(3);
  fade->FadeIn([&] { ran.emplace_back("in again"); });
  Step(2 * kOneFade);
  EXPECT_EQ(ran, (std::vector<std::string>{"in", "in again"}));
  EXPECT_EQ(AlphaOf(panel), 1.0f);

  fade->FadeOut([&] { ran.emplace_back("out"); });
  Step(kOneFade);
  EXPECT_EQ(ran.back(), "out");
  EXPECT_EQ(AlphaOf(panel), 0.0f);
}

// ---------------------------------------------------------------------------------------------
// The loading screen

TEST(UIScreensLoadingTest, ProgressOnlyMovesForwardAndShowsAtTheNextFrame) {
  engine::Engine engine;
  EventManager::Initialize();
  GameObject* screen = engine::Instantiate(engine::TemplateRef{"LoadingScreen"});
  ASSERT_NE(screen, nullptr);
  auto* loading = screen->GetComponent<LoadingScreenController>();
  ASSERT_NE(loading, nullptr);
  auto* fill = GameObject::Find("Loading Bar Fill")->GetComponent<engine::Image>();
  EXPECT_EQ(fill->effectiveFillAmount(), 0.0f);

  auto report = loading->ProgressReporter();
  // Reports from worker threads, out of order: the bar keeps the highest.
  std::thread([&] { report(75); }).join();
  std::thread([&] { report(50); }).join();
  EXPECT_EQ(loading->shownProgress(), 0) << "shown at the next frame";
  engine.Frame(kFrame);
  EXPECT_EQ(loading->shownProgress(), 75);
  EXPECT_FLOAT_EQ(fill->effectiveFillAmount(), 0.75f);
  EXPECT_EQ(GameObject::Find("Loading Percent")->GetComponent<engine::Text>()->text, "75%");
  report(250);
  engine.Frame(kFrame);
  EXPECT_EQ(loading->shownProgress(), 100);

  engine::DestroyImmediate(screen);
  report(100);  // a late report after the screen has gone is dropped
  EventManager::Clear();
}

class UIScreensStartUpTest : public testing::ShellTest {
 protected:
  static std::string TextOf(const std::string& objectName) {
    GameObject* object = GameObject::Find(objectName);
    auto* text = object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text : "<no text on " + objectName + ">";
  }
};

TEST_F(UIScreensStartUpTest, LoadingBarFollowsStartUpUntilTheFirstSceneOpens) {
  // A first scene that cannot be opened (its load is refused): the loading screen stays, at
  // 100 %.
  _02_Scripts::GameManager::GameManager::SetDevelopmentScene("NoSuchScene");
  LogCapture log;
  ASSERT_TRUE(engine::SceneManager::LoadSceneAsync("Start"));
  Settle();
  _02_Scripts::GameManager::GameManager::SetDevelopmentScene("");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[GameManager] Error with load scene:NoSuchScene"));
  GameObject* screen = GameObject::Find("LoadingScreen");
  ASSERT_NE(screen, nullptr);
  auto* loading = screen->GetComponent<LoadingScreenController>();
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->shownProgress(), 100);
  EXPECT_EQ(GameObject::Find("Loading Bar Fill")->GetComponent<engine::Image>()->fillAmount, 1.0f);
  EXPECT_EQ(TextOf("Loading Percent"), "100%");
  EXPECT_EQ(TextOf("Loading Label"), "LOADING...");

  // With a first scene the loading screen goes with the start scene; the shared screens stay.
  Shutdown();
  Boot();
  ASSERT_TRUE(engine::SceneManager::LoadSceneAsync("Start"));
  Settle();
  EXPECT_EQ(ActiveScene(), "Tutorial");
  EXPECT_EQ(GameObject::Find("LoadingScreen"), nullptr);
  ASSERT_NE(UIManager::Instance(), nullptr);
  EXPECT_NE(UIManager::Instance()->curtain(), nullptr);
  EXPECT_NE(UIManager::Instance()->confirmDialog(), nullptr);
}

}  // namespace
}  // namespace zg

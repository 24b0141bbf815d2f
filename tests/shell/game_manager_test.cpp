// The game manager: first-start defaults, the choice of the first scene, scene flow, the
// main-thread queue, level-event routing and the quality toggle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/event_manager.h"
#include "platform/base/application.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/interface/ui_widgets.h"
#include "platform/services/ad_service.h"
#include "shell/modal_ui_controller.h"
#include "shell/shell_fixture.h"
#include "shell/ui_manager.h"
#include "translate/locale_text.h"

namespace zg::testing {
namespace {

using _02_Scripts::General::EventLevel;
using _02_Scripts::General::EventName;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::QualitySettings;

class GameManagerStartupTest : public ShellTest {};

TEST_F(GameManagerStartupTest, FirstStartWritesTheDefaultsInTheDeviceLanguage) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"es-ES", "es"}, {"es_MX.UTF-8", "es"}, {"en-US", "en"}, {"pt-BR", "en"}};
  for (const auto& [device, lang] : cases) {
    SCOPED_TRACE(device);
    Shutdown();
    Boot(device);
    QualitySettings::SetQualityLevel(3);
    Start();
    EXPECT_EQ(PlayerPrefs::GetString("default"), "config");
    EXPECT_EQ(PlayerPrefs::GetString("typeControl"), "Joystick");
    EXPECT_EQ(PlayerPrefs::GetString("lang"), lang);
    EXPECT_TRUE(PlayerPrefs::HasKey("highQuality"));
    EXPECT_EQ(PlayerPrefs::GetInt("highQuality", 7), 0);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(_10_Modules::Translate::LocaleText::getLang(), lang);
    EXPECT_FALSE(gm->IsHighQuality());
  }
}

TEST_F(GameManagerStartupTest, SecondStartLeavesThePreferencesAlone) {
  Shutdown();
  Boot("es-ES");
  PlayerPrefs::SetString("default", "config");
  PlayerPrefs::SetString("lang", "en");
  PlayerPrefs::SetInt("highQuality", 1);
  PlayerPrefs::SetString("typeControl", "Buttons");
  QualitySettings::SetQualityLevel(5);
  Start();
  EXPECT_EQ(PlayerPrefs::GetString("lang"), "en");
  EXPECT_EQ(PlayerPrefs::GetInt("highQuality"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("typeControl"), "Buttons");
  EXPECT_EQ(PlayerPrefs::GetString("default"), "config");
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
  EXPECT_TRUE(gm->IsHighQuality());
}

TEST_F(GameManagerStartupTest, OpensTheTutorialTheCampOrTheHome) {
  struct Case {
    int tutorialComplete;
    int hasCamp;
    const char* scene;
    Gamestate state;
  };
  const std::vector<Case> cases = {
      {0, 1, "Tutorial", Gamestate::PLAYING},
      {0, 0, "Tutorial", Gamestate::PLAYING},
      {1, 1, "MainLoop", Gamestate::PREGAME},
      {1, 0, "country", Gamestate::PREGAME},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene + std::string(" tutorialComplete=") + std::to_string(c.tutorialComplete) +
                 " hasCamp=" + std::to_string(c.hasCamp));
    Shutdown();
    Boot();
    PlayerPrefs::SetInt("tutorialComplete", c.tutorialComplete);
    PlayerPrefs::SetInt("hasCamp", c.hasCamp);
    StartAndSettle();
    EXPECT_EQ(ActiveScene(), c.scene);
    EXPECT_EQ(builds[c.scene], 1);
    EXPECT_EQ(gm->GetState(), c.state);
    EXPECT_EQ(gm->getCurrentModeGame(), ModeGame::Story);
  }
}

TEST_F(GameManagerStartupTest, DevelopmentSceneReplacesTheFirstChoice) {
  GameManager::SetDevelopmentScene("Level");
  StartAndSettle();
  EXPECT_EQ(ActiveScene(), "Level");
  EXPECT_EQ(builds["Tutorial"], 0);
  EXPECT_EQ(gm->GetState(), Gamestate::PLAYING);
}

TEST_F(GameManagerStartupTest, OneActionPerReportOfOneHundred) {
  StartAndSettle();
  ASSERT_EQ(ActiveScene(), "Tutorial");
  // The data facade reports 0, 25, 0, 50, 75 and 100 for each initialisation; only the 100
  // queues work. With the game manager disabled nothing drains the queue, so it can be counted.
  gm->set_enabled(false);
  gm->MoveToCountry(2);
  gm->MoveToCountry(0);
  engine::WorkerThreads::JoinAll();
  Step();
  EXPECT_EQ(gm->PendingMainActions(), 2u);
  gm->set_enabled(true);
  Settle();
  EXPECT_EQ(gm->PendingMainActions(), 0u);
  EXPECT_EQ(ActiveScene(), "country");
  EXPECT_EQ(builds["country"], 1);
  EXPECT_EQ(gm->GetState(), Gamestate::HOME);
}

// ---------------------------------------------------------------------------------------------

class GameManagerSceneFlowTest : public ShellTest {
 protected:
  // Start-up straight into a level scene, as after a level was entered.
  void StartInLevel() {
    GameManager::SetDevelopmentScene("Level");
    StartAndSettle();
    ASSERT_EQ(ActiveScene(), "Level");
  }
};

TEST_F(GameManagerSceneFlowTest, PathsLoadTheirSceneBehindTheCurtainAndSetTheState) {
  struct Case {
    const char* name;
    std::function<void(GameManager&)> go;
    const char* scene;
    Gamestate state;
  };
  const std::vector<Case> cases = {
      {"main scene", [](GameManager& g) { g.LoadMainScene(true); }, "MainLoop", Gamestate::HOME},
      {"home", [](GameManager& g) { g.LoadCurrentHome(true); }, "country", Gamestate::HOME},
      {"runner", [](GameManager& g) { g.LoadRunner(); }, "RunnerTest", Gamestate::PLAYING},
      {"world map", [](GameManager& g) { g.LoadWorld(2); }, "WorldMap", Gamestate::MAP},
      {"after the tutorial", [](GameManager& g) { g.LoadPostTutorial(); }, "country",
       Gamestate::PREGAME},
      {"quit a story level", [](GameManager& g) { g.QuitLevel(ModeGame::Story, true); }, "country",
       Gamestate::HOME},
      {"quit the runner", [](GameManager& g) { g.QuitLevel(ModeGame::Runner, true); }, "MainLoop",
       Gamestate::HOME},
      {"quit a challenge", [](GameManager& g) { g.QuitLevel(ModeGame::Challenge, true); }, "Level",
       Gamestate::PLAYING},
      {"quit the tutorial", [](GameManager& g) { g.QuitLevel(ModeGame::Tutorial, false); }, "Level",
       Gamestate::PLAYING},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Shutdown();
    Boot();
    StartInLevel();
    c.go(*gm);
    Settle();
    EXPECT_EQ(ActiveScene(), c.scene);
    EXPECT_EQ(builds["Level"], 1);  // nothing reloaded the level
    EXPECT_EQ(gm->GetState(), c.state);
    const UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(ui->IsCurtainClosed());
  }
}

TEST_F(GameManagerSceneFlowTest, RunnerAndWorldMapRememberModeAndCountry) {
  StartInLevel();
  gm->LoadWorld(2);
  Settle();
  EXPECT_EQ(gm->GetBackCountry(), 2);
  gm->LoadRunner();
  Settle();
  EXPECT_EQ(gm->getCurrentModeGame(), ModeGame::Runner);
}

TEST_F(GameManagerSceneFlowTest, SafeLoadOfTheCurrentSceneRunsTheCallbackAtOnce) {
  StartInLevel();
  bool ran = false;
  gm->SafeLoad("Level", [&] { ran = true; });
  EXPECT_TRUE(ran);
  Settle();
  EXPECT_EQ(builds["Level"], 1);
}

TEST_F(GameManagerSceneFlowTest, ResetLoadLevelReloadsTheCurrentScene) {
  StartInLevel();
  gm->SetState(Gamestate::HOME);
  int ran = 0;
  gm->ResetLoadLevel([&] { ++ran; });
  Settle();
  EXPECT_EQ(builds["Level"], 2);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(gm->GetState(), Gamestate::PLAYING);
  const UIManager* ui = UIManager::Instance();
  ASSERT_NE(ui, nullptr);
  EXPECT_FALSE(ui->IsCurtainClosed());
}

TEST_F(GameManagerSceneFlowTest, RefusedLoadLogsTakesTheNameAndKeepsItsCallbackWaiting) {
  StartInLevel();
  LogCapture log;
  std::vector<std::string> ran;
  gm->SafeLoad("Nowhere", [&] { ran.emplace_back("nowhere"); });
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[GameManager] Error with load scene:Nowhere"));
  Settle();
  EXPECT_EQ(ActiveScene(), "Level");
  EXPECT_TRUE(ran.empty());

  // The refused name is the current one now...
  gm->SafeLoad("Nowhere", [&] { ran.emplace_back("again"); });
  EXPECT_EQ(ran, std::vector<std::string>{"again"});
  // ...and the waiting callback runs with the next load that completes.
  gm->SafeLoad("WorldMap", [&] { ran.emplace_back("map"); });
  Settle();
  EXPECT_EQ(ran, (std::vector<std::string>{"again", "nowhere", "map"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(GameManagerSceneFlowTest, LoadThatFailsToBuildKeepsItsCallbackWaiting) {
  StartInLevel();
  const std::filesystem::path assets = dir / "assets";
  std::filesystem::create_directories(assets / "scenes");
  std::ofstream(assets / "scenes" / "Broken.json") << R"({"objects": [{"name": 5}]})";
  const std::filesystem::path previousRoot = engine::Assets::Root();
  engine::Assets::SetRoot(assets);
  LogCapture log;
  std::vector<std::string> ran;
  gm->SafeLoad("Broken", [&] { ran.emplace_back("broken"); });
  Settle();
  engine::Assets::SetRoot(previousRoot);
  EXPECT_EQ(ActiveScene(), "Level");
  EXPECT_TRUE(ran.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[GameManager] Error with load scene:Broken"));

  gm->SafeLoad("WorldMap", [&] { ran.emplace_back("map"); });
  Settle();
  EXPECT_EQ(ran, (std::vector<std::string>{"broken", "map"}));
}

TEST_F(GameManagerSceneFlowTest, UnloadOfASceneThatIsNotLoadedIsLogged) {
  StartInLevel();
  LogCapture log;
  gm->UnloadLevel("WorldMap");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[GameManager] Error with unload scene WorldMap"));
}

// ---------------------------------------------------------------------------------------------

class GameManagerQueueTest : public ShellTest {};

TEST_F(GameManagerQueueTest, ActionsFromSeveralThreadsRunOnceEachInProducerOrder) {
  StartAndSettle();
  constexpr int kProducers = 4;
  constexpr int kActions = 300;
  std::vector<std::vector<int>> seen(kProducers);  // touched on the main thread only
  std::vector<std::thread> producers;
  producers.reserve(kProducers);
  for (int p = 0; p < kProducers; ++p) {
    producers.emplace_back([this, p, &seen] {
      for (int i = 0; i < kActions; ++i) gm->AddMainAction([&seen, p, i] { seen[p].push_back(i); });
    });
  }
  for (auto& t : producers) t.join();
  Step();
  for (int p = 0; p < kProducers; ++p) {
    ASSERT_EQ(seen[p].size(), static_cast<std::size_t>(kActions));
    for (int i = 0; i < kActions; ++i) ASSERT_EQ(seen[p][i], i) << "producer " << p;
  }
  EXPECT_EQ(gm->PendingMainActions(), 0u);
}

TEST_F(GameManagerQueueTest, ActionsAppendedWhileDrainingRunInTheSameFrame) {
  StartAndSettle();
  std::vector<int> order;
  gm->AddMainAction([&] {
    order.push_back(1);
    gm->AddMainAction([&] { order.push_back(3); });
  });
  gm->AddMainAction([&] { order.push_back(2); });
  Step();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

class BackKeyOwner : public engine::Component {};

TEST_F(GameManagerQueueTest, BackKeyAsksBeforeQuittingAndTheQueueStillRuns) {
  StartAndSettle();
  UIManager* ui = UIManager::Instance();
  ASSERT_NE(ui, nullptr);
  engine::GameObject* dialog = ui->confirmDialog();
  ASSERT_NE(dialog, nullptr);
  auto button = [dialog](const char* name) {
    for (auto* b : dialog->GetComponentsInChildren<engine::Button>(true)) {
      if (b->gameObject().name() == name) return b;
    }
    return static_cast<engine::Button*>(nullptr);
  };
  auto back = [this] {
    engine->input().SetKey(engine::KeyCode::Escape, true);
    Step();
    engine->input().SetKey(engine::KeyCode::Escape, false);
  };

  bool ran = false;
  gm->AddMainAction([&] { ran = true; });
  back();
  EXPECT_TRUE(ran);
  EXPECT_FALSE(engine::Application::IsQuitting());
  ASSERT_TRUE(dialog->activeSelf()) << "the close-game confirmation";
  EXPECT_EQ(ui->confirmDialog()
                ->GetComponentInChildren<_10_Modules::Modals::Graphics::ModalUIController>()
                ->_description->text,
            "DO YOU WANT TO CLOSE THE GAME?");

  // A second press over the dialog answers it "cancel": the game goes on.
  Settle(15);
  back();
  Settle(15);
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_FALSE(engine::Application::IsQuitting());

  // A running level's handler has the key first; once its owner is gone it is forgotten.
  auto* level = engine::GameObject::Create("Level")->AddComponent<BackKeyOwner>();
  int handled = 0;
  gm->SetBackAction(
      [&handled] {
        ++handled;
        return true;
      },
      engine::Ref<engine::Component>(level));
  back();
  EXPECT_EQ(handled, 1);
  EXPECT_FALSE(dialog->activeSelf()) << "the level took the key";
  engine::DestroyImmediate(&level->gameObject());

  // Confirmed, the game quits.
  back();
  EXPECT_EQ(handled, 1);
  ASSERT_TRUE(dialog->activeSelf());
  Settle(15);
  ASSERT_NE(button("Confirm Button"), nullptr);
  button("Confirm Button")->Press();
  Settle(15);
  EXPECT_TRUE(engine::Application::IsQuitting());
}

TEST_F(GameManagerQueueTest, TheBackKeyLeavesARewardedVideoAndWhatIsBehindIt) {
  StartAndSettle();
  UIManager* ui = UIManager::Instance();
  ASSERT_NE(ui, nullptr);
  ASSERT_NE(ui->market(), nullptr);
  ui->ShowMarket();
  std::vector<std::string> ran;
  ui->ShowAd(
      "StoreDailyPrize", [&ran] { ran.emplace_back("finished"); },
      [&ran] { ran.emplace_back("skipped"); }, [&ran] { ran.emplace_back("failed"); });
  Step();
  ASSERT_TRUE(engine::AdService::isShowing());
  // The video has its own buttons: the key neither closes the market under it nor asks to close
  // the game.
  engine->input().SetKey(engine::KeyCode::Escape, true);
  Step();
  engine->input().SetKey(engine::KeyCode::Escape, false);
  Step();
  EXPECT_TRUE(engine::AdService::isShowing());
  EXPECT_TRUE(ui->market()->activeSelf());
  EXPECT_FALSE(ui->confirmDialog()->activeSelf());
  EXPECT_TRUE(ran.empty());
  engine::AdService::Reset();
}

TEST_F(GameManagerQueueTest, ReportsAfterTheGameManagerIsGoneAreDropped) {
  StartAndSettle();
  gm->MoveToCountry(1);  // its report of 100 comes from a worker thread
  engine::DestroyImmediate(&gm->gameObject());
  engine::WorkerThreads::JoinAll();
  Settle();
  EXPECT_EQ(builds["country"], 0);
  EXPECT_EQ(GameManager::Instance(), nullptr);
  EXPECT_EQ(UIManager::Instance(), nullptr) << "the system objects go with the game manager";
}

// ---------------------------------------------------------------------------------------------

class GameManagerLevelEventsTest : public ShellTest {};

class LevelControllerProbe : public engine::Component {};

TEST_F(GameManagerLevelEventsTest, EventsReachTheControllerUntilItIsDestroyed) {
  StartAndSettle();
  gm->LevelEvent(EventLevel::CollectBone);  // no controller yet: dropped

  auto* controllerObject = engine::GameObject::Create("LevelController");
  auto* controller = controllerObject->AddComponent<LevelControllerProbe>();
  std::vector<EventLevel> events;
  std::vector<std::string> keys;
  auto alive = std::make_shared<int>(0);
  std::weak_ptr<int> handlerHeld = alive;
  gm->SetLevelEvent([&events, alive](EventLevel e) { events.push_back(e); }, controller);
  gm->SetLevelEventRemember(
      [&](EventLevel e, const std::string& key) {
        events.push_back(e);
        keys.push_back(key);
      },
      controller);
  alive.reset();

  gm->LevelEvent(EventLevel::CollectCoin);
  gm->LevelEventID(EventLevel::HotAirBalloonCollected, "balloon_2");
  EXPECT_EQ(events,
            (std::vector<EventLevel>{EventLevel::CollectCoin, EventLevel::HotAirBalloonCollected}));
  EXPECT_EQ(keys, std::vector<std::string>{"balloon_2"});

  engine::Destroy(controllerObject);
  Step();
  gm->LevelEvent(EventLevel::CollectBone);
  gm->LevelEventID(EventLevel::HotAirBalloonCollected, "balloon_3");
  EXPECT_EQ(events.size(), 2u);
  EXPECT_TRUE(handlerHeld.expired()) << "the handler of a destroyed controller is forgotten";
}

// ---------------------------------------------------------------------------------------------

class GameManagerQualityTest : public ShellTest {};

TEST_F(GameManagerQualityTest, ToggleWritesThePreferenceSetsTheLevelAndRaisesChangeQuality) {
  StartAndSettle();
  std::vector<bool> raised;
  EventManager::AddListener(EventName::changeQuality, [&](bool v) { raised.push_back(v); });
  engine::Application::SetTargetFrameRate(60);
  QualitySettings::SetVSyncCount(1);

  gm->QualityHighLow();
  EXPECT_TRUE(gm->IsHighQuality());
  EXPECT_EQ(PlayerPrefs::GetInt("highQuality"), 1);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  EXPECT_EQ(QualitySettings::vSyncCount(), 0);
  EXPECT_EQ(raised, std::vector<bool>{true});

  gm->QualityHighLow();
  EXPECT_FALSE(gm->IsHighQuality());
  EXPECT_EQ(PlayerPrefs::GetInt("highQuality", 7), 0);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(raised, (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace zg::testing

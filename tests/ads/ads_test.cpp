// Rewarded videos: AdManager's three results with their analytics events and log lines, the
// application pause on the placement's timer, and the test-mode overlay (countdown in real time,
// skip, close) driven through the engine loop with taps, touches and scripted clicks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/ad_manager.h"
#include "common/global_settings.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input_script.h"
#include "platform/interface/rect_transform.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_widgets.h"
#include "platform/services/ad_overlay.h"
#include "platform/services/ad_service.h"
#include "platform/services/analytics.h"
#include "translate/locale_text.h"

namespace zg::_10_Modules::Ads {
namespace {

using engine::AdAnalytics;
using engine::AdService;
using engine::LogLevel;
using engine::ShowResult;
using Json = nlohmann::json;
using _02_Scripts::GameManager::GlobalSettings;

constexpr float kFrame = 1.0f / 30.0f;

class Ads : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("zg-ads-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir_);
    engine::Analytics::Initialize(dir_ / "analytics.jsonl");
    AdService::Reset();
    AdAnalytics::ClearTimers();
    engine_ = std::make_unique<engine::Engine>();
  }
  void TearDown() override {
    AdService::Reset();
    engine_.reset();
    AdService::Reset();
    AdAnalytics::ClearTimers();
    engine::Analytics::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->Frame(kFrame);
  }

  // An AdManager on its own object, past its first frame (the service is then initialised).
  AdManager* MakeManager() {
    auto* manager = engine::GameObject::Create("Ads")->AddComponent<AdManager>();
    Step();
    return manager;
  }

  // Shows the placement and records which callbacks ran, in order.
  void Show(AdManager& manager, const std::string& placement) {
    manager.ShowAd(
        placement, [this] { ran.emplace_back("finished"); }, [this] { ran.emplace_back("skiped"); },
        [this] { ran.emplace_back("fail"); });
  }

  // The data of every "ad" event written so far.
  std::vector<Json> AdEvents() const {
    std::vector<Json> events;
    std::ifstream in(dir_ / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      const Json event = Json::parse(line, nullptr, false);
      if (event.is_object() && event.value("event", "") == "ad") events.push_back(event["data"]);
    }
    return events;
  }
  std::vector<std::string> AdActions() const {
    std::vector<std::string> actions;
    for (const auto& e : AdEvents()) actions.push_back(e["action"]);
    return actions;
  }

  engine::AdOverlay* Overlay() const {
    engine::GameObject* root = engine::GameObject::Find("AdOverlay");
    return root != nullptr ? root->GetComponent<engine::AdOverlay>() : nullptr;
  }
  static bool Active(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go != nullptr && go->activeInHierarchy();
  }
  // Runs script lines before the next frame, as the executable does.
  void Script(const std::string& text) {
    std::vector<std::string> errors;
    auto script = engine::ParseInputScript(text, "ads.txt", errors);
    ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front());
    engine::ScriptRunner runner(std::move(*script));
    runner.BeforeFrame(*engine_);
    EXPECT_FALSE(runner.failed());
    Step();
  }
  // A pointer press and release on the middle of an interface object.
  void Tap(const char* name, int pointerId) {
    engine::GameObject* go = engine::GameObject::Find(name);
    ASSERT_NE(go, nullptr) << name;
    auto rect = go->GetComponent<engine::RectTransform>()->ScreenRect();
    ASSERT_TRUE(rect) << name;
    const engine::Vector2 centre{rect->x + rect->width / 2, rect->y + rect->height / 2};
    engine_->input().PushPointer({engine::PointerEvent::Kind::Down, centre, pointerId});
    engine_->input().PushPointer({engine::PointerEvent::Kind::Up, centre, pointerId});
    Step();
  }

  std::vector<std::string> ran;
  std::unique_ptr<engine::Engine> engine_;

 private:
  std::filesystem::path dir_;
};

// ----- The three results -----

struct ResultCase {
  ShowResult result;
  std::vector<std::string> ran;
  std::vector<std::string> actions;
  LogLevel level;
  const char* logLine;
};

TEST_F(Ads, EachResultRunsOnlyItsCallbackWithItsEventsOnALaterFrame) {
  const ResultCase cases[] = {
      {ShowResult::Finished, {"finished"}, {"show", "reward_received"}, LogLevel::Info, ""},
      {ShowResult::Skipped,
       {"skiped"},
       {"show"},
       LogLevel::Warning,
       "The player skipped the video - DO NOT REWARD!"},
      {ShowResult::Failed, {"fail"}, {"failed_show"}, LogLevel::Error, "Video failed to show"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(engine::ShowResultName(c.result)));
    TearDown();
    SetUp();
    ran.clear();
    AdService::SetFixedResult(c.result);
    AdManager* manager = MakeManager();
    engine::LogCapture log;
    Show(*manager, GlobalSettings::PLACEMENT_ENERGY);
    EXPECT_TRUE(ran.empty()) << "no result inside the call";
    EXPECT_EQ(manager->currentPlacementId, GlobalSettings::PLACEMENT_ENERGY);
    Step();
    EXPECT_EQ(ran, c.ran);
    EXPECT_EQ(AdActions(), c.actions);
    if (*c.logLine != '\0') {
      EXPECT_TRUE(log.Contains(c.level, c.logLine));
    }
    EXPECT_EQ(log.Count(LogLevel::Error), c.result == ShowResult::Failed ? 1 : 0);
    EXPECT_FALSE(manager->currentPlacementId);
    EXPECT_FALSE(AdAnalytics::HasTimer(GlobalSettings::PLACEMENT_ENERGY));
    for (const auto& e : AdEvents()) {
      EXPECT_EQ(e["ad_type"], "rewarded_video");
      EXPECT_EQ(e["network"], std::string(kAdNetworkName));
      EXPECT_EQ(e["placement"], GlobalSettings::PLACEMENT_ENERGY);
      // Only the show event carries the video's duration.
      EXPECT_EQ(e.contains("duration"), e["action"] == "show") << e.dump();
    }
    Step(3);
    EXPECT_EQ(ran, c.ran) << "one result only";
  }
}

TEST_F(Ads, AFinishedVideoSendsShowBeforeTheRewardAndTheRewardAfterFinished) {
  AdService::SetFixedResult(ShowResult::Finished);
  AdManager* manager = MakeManager();
  std::vector<std::string> seenInFinished;
  manager->ShowAd(
      GlobalSettings::PLACEMENT_LEVELCOMPLETE, [&] { seenInFinished = AdActions(); },
      [this] { ran.emplace_back("skiped"); }, [this] { ran.emplace_back("fail"); });
  Step();
  EXPECT_EQ(seenInFinished, std::vector<std::string>{"show"});
  EXPECT_EQ(AdActions(), (std::vector<std::string>{"show", "reward_received"}));
  EXPECT_TRUE(ran.empty());
}

struct FailureCase {
  const char* what;
  bool supported;
  bool startManager;  // its first frame initialises the service
  std::string placement;
};

TEST_F(Ads, AVideoThatCannotBeShownRunsOnlyFail) {
  const FailureCase cases[] = {
      {"not initialised", true, false, GlobalSettings::PLACEMENT_RUNNER},
      {"not supported", false, true, GlobalSettings::PLACEMENT_RUNNER},
      {"unknown placement", true, true, "NoSuchPlacement"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    ran.clear();
    AdService::SetSupported(c.supported);
    auto* manager = engine::GameObject::Create("Ads")->AddComponent<AdManager>();
    if (c.startManager) Step();
    engine::LogCapture log;
    Show(*manager, c.placement);
    Step();
    EXPECT_EQ(ran, std::vector<std::string>{"fail"});
    EXPECT_EQ(AdActions(), std::vector<std::string>{"failed_show"});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Video failed to show"));
    EXPECT_FALSE(engine::GameObject::Find("AdOverlay")) << "nothing was drawn";
    EXPECT_FALSE(manager->currentPlacementId);
  }
}

TEST_F(Ads, ASecondRequestWhileAVideoShowsFailsAloneAndLeavesTheFirstIntact) {
  AdService::SetVideoSeconds(1.0f);
  AdManager* manager = MakeManager();
  Show(*manager, GlobalSettings::PLACEMENT_ENERGY);
  Step(15);
  Show(*manager, GlobalSettings::PLACEMENT_STORE);  // a double tap
  Step();
  EXPECT_EQ(ran, std::vector<std::string>{"fail"});
  EXPECT_TRUE(AdActions().empty()) << "the refused request is no failed show";
  EXPECT_EQ(manager->currentPlacementId, GlobalSettings::PLACEMENT_ENERGY);
  Step(30);
  Script("click AdCloseButton\n");
  EXPECT_EQ(ran, (std::vector<std::string>{"fail", "finished"}));
  const auto events = AdEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_NEAR(events[0]["duration"].get<double>(), 46 * kFrame, 0.01);
}

TEST_F(Ads, AResultForADestroyedManagerIsDroppedWithAWarning) {
  AdManager* manager = MakeManager();
  Show(*manager, GlobalSettings::PLACEMENT_ENERGY);
  Step();
  engine::DestroyImmediate(&manager->gameObject());
  engine::LogCapture log;
  Script("click AdSkipButton\n");
  EXPECT_TRUE(ran.empty());
  EXPECT_TRUE(AdActions().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "after its ad manager was destroyed"));
  EXPECT_FALSE(AdAnalytics::HasTimer(GlobalSettings::PLACEMENT_ENERGY));
}

// ----- The application pause -----

TEST_F(Ads, PausingTheApplicationPausesThePlacementsTimerAndResumingContinuesIt) {
  AdService::SetVideoSeconds(2.0f);
  AdManager* manager = MakeManager();
  Show(*manager, GlobalSettings::PLACEMENT_LEVELCONTINUE);
  Step(30);  // 1 s of video
  AdService::SetApplicationPaused(true);
  const float remaining = Overlay()->remainingSeconds();
  Step(90);  // 3 s in the background
  EXPECT_FLOAT_EQ(Overlay()->remainingSeconds(), remaining) << "the video stands still too";
  AdService::SetApplicationPaused(false);
  Step(31);
  ASSERT_TRUE(Active("AdCloseButton"));
  Script("click AdCloseButton\n");
  EXPECT_EQ(ran, std::vector<std::string>{"finished"});
  const auto events = AdEvents();
  ASSERT_FALSE(events.empty());
  // 61 frames of video before the close; the 90 paused ones do not count.
  EXPECT_NEAR(events[0]["duration"].get<double>(), 61 * kFrame, 0.01);
}

TEST_F(Ads, APauseWithNothingShowingOrAfterDisablingTouchesNoTimer) {
  AdManager* manager = MakeManager();
  AdAnalytics::StartTimer("Other");
  Step(3);
  manager->OnApplicationPause(true);  // nothing is showing: the other timer runs on
  Step(3);
  EXPECT_NEAR(*AdAnalytics::StopTimer("Other"), 6 * kFrame, 1e-4);

  AdService::SetVideoSeconds(1.0f);
  Show(*manager, GlobalSettings::PLACEMENT_ENERGY);
  manager->set_enabled(false);
  AdService::SetApplicationPaused(true);  // a disabled manager no longer listens
  Step(10);
  AdService::SetApplicationPaused(false);
  Step(31);
  Script("click AdCloseButton\n");
  const auto events = AdEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_NEAR(events[0]["duration"].get<double>(), 41 * kFrame, 0.01);
}

// ----- The overlay -----

TEST_F(Ads, TheCountdownRunsInRealTimeAndCloseAppearsOnlyAtTheEnd) {
  AdManager* manager = MakeManager();
  engine::Time::set_timeScale(0.0f);  // the game is paused under the video
  Show(*manager, GlobalSettings::PLACEMENT_RUNNER);
  ASSERT_NE(Overlay(), nullptr);
  auto countdown = [] {
    return engine::GameObject::Find("AdCountdown")->GetComponent<engine::Text>()->text;
  };
  EXPECT_EQ(countdown(), "5");
  EXPECT_TRUE(Active("AdSkipButton"));
  EXPECT_FALSE(Active("AdCloseButton"));
  Step(31);
  EXPECT_EQ(countdown(), "4");
  Step(120);
  EXPECT_EQ(countdown(), "");
  EXPECT_EQ(engine::GameObject::Find("AdStatus")->GetComponent<engine::Text>()->text,
            "REWARD EARNED");
  EXPECT_FALSE(Active("AdSkipButton"));
  EXPECT_TRUE(Active("AdCloseButton"));
  EXPECT_TRUE(ran.empty()) << "the end alone is no result: the player closes the video";
  Step(30);
  Tap("AdCloseButton", 0);  // the mouse
  EXPECT_EQ(ran, std::vector<std::string>{"finished"});
  Step();
  EXPECT_FALSE(engine::GameObject::Find("AdOverlay"));
  engine::Time::set_timeScale(1.0f);
}

// Every word of the test video in the game's language, from the countdown to its end.
TEST_F(Ads, TheVideoSpeaksThePlayersLanguage) {
  const struct {
    const char* lang;
    std::vector<std::pair<const char*, const char*>> counting;  // object, text
    std::vector<std::pair<const char*, const char*>> ended;
  } cases[] = {
      {"es",
       {{"AdTitle", "VIDEO CON RECOMPENSA"},
        {"AdSubtitle", "MODO DE PRUEBA: NO SE MUESTRA PUBLICIDAD REAL"},
        {"AdSkipLabel", "OMITIR"},
        {"AdStatus", "SEGUNDOS RESTANTES"}},
       {{"AdStatus", "RECOMPENSA OBTENIDA"}, {"AdCloseLabel", "CERRAR"}}},
      {"en",
       {{"AdTitle", "REWARDED VIDEO"},
        {"AdSubtitle", "TEST MODE: NO REAL ADVERTISEMENT IS SHOWN"},
        {"AdSkipLabel", "SKIP"},
        {"AdStatus", "SECONDS LEFT"}},
       {{"AdStatus", "REWARD EARNED"}, {"AdCloseLabel", "CLOSE"}}},
  };
  AdManager* manager = MakeManager();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    Translate::LocaleText::setLang(c.lang);
    Show(*manager, GlobalSettings::PLACEMENT_ENERGY);
    Step();
    auto text = [](const char* name) {
      engine::GameObject* go = engine::GameObject::Find(name);
      return go != nullptr ? go->GetComponent<engine::Text>()->text : std::string("(none)");
    };
    for (const auto& [name, expected] : c.counting) EXPECT_EQ(text(name), expected) << name;
    Step(160);
    for (const auto& [name, expected] : c.ended) EXPECT_EQ(text(name), expected) << name;
    Script("click AdCloseButton");
    Step();
  }
  Translate::LocaleText::setLang("en");
  EXPECT_EQ(ran, (std::vector<std::string>{"finished", "finished"}));
}

TEST_F(Ads, SkipEndsTheVideoAsSkippedByTouchOrScriptedClick) {
  for (const bool touch : {true, false}) {
    SCOPED_TRACE(touch ? "touch" : "script");
    TearDown();
    SetUp();
    ran.clear();
    AdManager* manager = MakeManager();
    Show(*manager, GlobalSettings::PLACEMENT_STORE);
    Step(20);
    if (touch) {
      Tap("AdSkipButton", 4);
    } else {
      Script("click AdSkipButton\n");
    }
    EXPECT_EQ(ran, std::vector<std::string>{"skiped"});
    EXPECT_EQ(AdActions(), std::vector<std::string>{"show"});
    Step();
    EXPECT_FALSE(AdService::isShowing());
    EXPECT_FALSE(engine::GameObject::Find("AdOverlay"));
  }
}

TEST_F(Ads, TheOverlayCoversTheGameAndSurvivesASceneLoad) {
  engine::SceneManager::RegisterScene(
      "AdsNext", [](engine::Scene& scene) { engine::GameObject::Create("Next", scene); });
  AdManager* manager = MakeManager();
  engine::DontDestroyOnLoad(&manager->gameObject());
  Show(*manager, GlobalSettings::PLACEMENT_ENERGY);
  ASSERT_TRUE(engine::SceneManager::LoadSceneAsync("AdsNext"));
  Step(2);
  ASSERT_NE(Overlay(), nullptr);
  // A tap in the middle of the screen lands on the overlay, not on what is behind it.
  engine_->input().PushPointer({engine::PointerEvent::Kind::Down, {640, 360}, 0});
  Step();
  EXPECT_TRUE(engine_->input().pointerUsed());
  engine_->input().PushPointer({engine::PointerEvent::Kind::Up, {640, 360}, 0});
  Step();
  Script("click AdSkipButton\n");
  EXPECT_EQ(ran, std::vector<std::string>{"skiped"});
}

// ----- The service -----

TEST_F(Ads, InitialisationIsRefusedWithoutSupportAnIdentifierOrTestMode) {
  struct Case {
    const char* what;
    bool supported;
    std::string gameId;
    bool testMode;
    LogLevel level;
    const char* logLine;
  };
  const Case cases[] = {
      {"unsupported", false, "zoble-gixo", true, LogLevel::Warning, "not supported"},
      {"no identifier", true, "", true, LogLevel::Error, "without a game identifier"},
      {"live ads", true, "zoble-gixo", false, LogLevel::Warning, "no ad network"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AdService::Reset();
    AdService::SetSupported(c.supported);
    engine::LogCapture log;
    auto* script = engine::GameObject::Create("AdsStart")->AddComponent<AdsStartScript>();
    script->gameId = c.gameId;
    script->testMode = c.testMode;
    Step();
    EXPECT_FALSE(AdService::isInitialized());
    EXPECT_TRUE(log.Contains(c.level, c.logLine));
  }
  // A refused attempt keeps an earlier initialisation.
  AdService::Reset();
  AdService::Initialize("zoble-gixo", true);
  AdService::Initialize("", true);
  EXPECT_TRUE(AdService::isInitialized());
  EXPECT_EQ(AdService::gameId(), "zoble-gixo");
}

TEST_F(Ads, TheServiceKnowsEveryPlacementOfTheGame) {
  for (const auto* placement :
       {&GlobalSettings::PLACEMENT_ID, &GlobalSettings::PLACEMENT_STORE,
        &GlobalSettings::PLACEMENT_LEVELCOMPLETE, &GlobalSettings::PLACEMENT_ENERGY,
        &GlobalSettings::PLACEMENT_RUNNER, &GlobalSettings::PLACEMENT_LEVELCONTINUE}) {
    EXPECT_TRUE(AdService::IsKnownPlacement(*placement)) << *placement;
  }
}

TEST_F(Ads, ABrokenOverlayTemplateFailsTheShowInsteadOfHangingIt) {
  engine::Assets::RegisterTemplate(
      "AdOverlay", engine::Json::parse(R"({"objects": [{"id": 1, "name": "AdOverlay"}]})"));
  AdManager* manager = MakeManager();
  engine::LogCapture log;
  Show(*manager, GlobalSettings::PLACEMENT_ENERGY);
  Step();
  engine::Assets::UnregisterTemplate("AdOverlay");
  EXPECT_EQ(ran, std::vector<std::string>{"fail"});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "needs an AdOverlay component"));
  EXPECT_FALSE(AdService::isShowing());
}

}  // namespace
}  // namespace zg::_10_Modules::Ads

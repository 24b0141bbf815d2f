// One play of a story level through real frames: the start from the command line, the clock
// and the first input, hearts, bones, stamina, the game over with its continue offers, pausing,
// the finish line, the balloons remembered between plays and the energy charge on leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/score_manager.h"
#include "level/level_fixture.h"
#include "menus/menu_actions.h"
#include "platform/services/ad_service.h"
#include "player/knockable.h"
#include "player/player_behaviour.h"

namespace zg::testing {
namespace {

using engine::AdService;
using engine::LogCapture;
using engine::PlayerPrefs;

class LevelPlayTest : public LevelFixture {
 protected:
  void TearDown() override {
    AdService::SetFixedResult(std::nullopt);
    engine::Input::state().SetAxis("Horizontal", 0.0f);
    engine::Input::state().SetButton("Jump", false);
    LevelFixture::TearDown();
  }
  SoundManager* sound() const { return SoundManager::Instance(); }
  bool PauseMenuShown() const {
    auto* menus = FindComponent<_10_Modules::Menu::MenuActions>("Menus");
    return menus != nullptr && menus->gameObject().activeSelf();
  }
  // Continues the game over for coins; the panel fades out over a couple of frames.
  void ContinueWithCoins() {
    Tap("Add Energy");
    Step(4);
  }
  void ContinueWithVideo() {
    AdService::SetFixedResult(engine::ShowResult::Finished);
    Tap("Watch Video");
    Step(4);
  }
};

TEST_F(LevelPlayTest, ALevelStartedFromTheCommandLineIsARealPlayOfThatLevel) {
  StartLevel();
  ASSERT_TRUE(level->levelDescriptor.has_value());
  EXPECT_EQ(level->levelDescriptor->GetScene(), "Brazil_Pre_02");
  EXPECT_EQ(level->nameLevel, "Brazil_Pre_02");
  ASSERT_TRUE(level->userData.has_value());
  EXPECT_EQ(level->userData->idLevel, 1);
  EXPECT_EQ(gm->GetDataLevel().idLevel, 1);
  EXPECT_EQ(gm->currentModeGame, ModeGame::Story);
  EXPECT_EQ(level->hearts, 3) << "a play starts with every heart full";
  EXPECT_EQ(level->_balloonRequired, 2);
  EXPECT_EQ(hud->balloonLabelRequirement->text, "/2");
  EXPECT_EQ(hud->requiredTime->text, "01:00") << "the level's 60 s target";
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(PauseMenuShown());
}

TEST_F(LevelPlayTest, TheClockWaitsForAJumpOrAHorizontalInputOfAtLeastATenth) {
  StartLevel();
  struct Case {
    const char* what;
    float horizontal;
    bool jump;
    bool runner;
    bool starts;
  };
  const std::vector<Case> cases = {
      {"no input", 0.0f, false, false, false},     {"a small push", 0.09f, false, false, false},
      {"a push of 0.1", 0.1f, false, false, true}, {"a push left", -0.5f, false, false, true},
      {"a jump", 0.0f, true, false, true},         {"runner mode", 0.0f, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    level->stop = true;
    level->gameTimer = 0.0f;
    gm->currentModeGame = c.runner ? ModeGame::Runner : ModeGame::Story;
    engine::Input::state().SetAxis("Horizontal", c.horizontal);
    engine::Input::state().SetButton("Jump", c.jump);
    Step(10);
    EXPECT_EQ(!level->stop, c.starts);
    if (c.starts) {
      EXPECT_GT(level->gameTimer, 0.2f);
    } else {
      EXPECT_EQ(level->gameTimer, 0.0f);
      EXPECT_EQ(hud->currentTime->text, "00:00");
    }
    engine::Input::state().SetAxis("Horizontal", 0.0f);
    engine::Input::state().SetButton("Jump", false);
    Step();
  }
  gm->currentModeGame = ModeGame::Story;
}

TEST_F(LevelPlayTest, TheClockShowsMinutesAndSecondsAndStopsWhilePaused) {
  StartLevel();
  const engine::Color before = hud->requiredTime->color;
  level->stop = false;
  level->gameTimer = 59.0f;
  Step();
  EXPECT_EQ(hud->requiredTime->color, before) << "within the 60 s target";
  level->gameTimer = 65.4f;
  Step();
  EXPECT_EQ(hud->currentTime->text, "01:05");
  level->initTimeStop();
  const float paused = level->gameTimer;
  Step(5);
  EXPECT_EQ(level->gameTimer, paused);
  EXPECT_NE(hud->requiredTime->color, before) << "past the 60 s target the label turns red";
  level->endTimeStop(true);
  Step(3);
  EXPECT_GT(level->gameTimer, paused);

  // Resumed from the pause menu, the clock runs with the game from the first frame, while the
  // menu is still sliding out (0.4 s).
  Tap("Pause");
  Settle(16);
  const float atResume = level->gameTimer;
  Tap("Pause Resume");  // the tap and its frame
  Step(6);
  ASSERT_TRUE(PauseMenuShown()) << "still sliding out";
  EXPECT_NEAR(level->gameTimer, atResume + 7.0f / 30.0f, 1e-3f);
}

TEST_F(LevelPlayTest, HeartsGoWithEnergyEventsAndComeBackAtTheHundredthAndTwoHundredthBone) {
  StartLevel();
  Raise(EventLevel::EnergyDown);
  EXPECT_EQ(level->hearts, 2);
  EXPECT_EQ(level->_energy, 90);
  Raise(EventLevel::CollectBone, 99);
  EXPECT_EQ(level->hearts, 2);
  Raise(EventLevel::CollectBone);
  EXPECT_EQ(level->hearts, 3) << "the 100th bone gives a heart back";
  EXPECT_EQ(BonesText(), "100");
  Raise(EventLevel::LowEnergyDown);
  EXPECT_EQ(level->hearts, 2);
  EXPECT_EQ(level->_energy, 88);
  Raise(EventLevel::CollectBone, 99);
  EXPECT_EQ(level->hearts, 2) << "the next heart waits for the 200th bone";
  Raise(EventLevel::CollectBone);
  EXPECT_EQ(level->hearts, 3);
  Raise(EventLevel::CollectBone, 100);
  EXPECT_EQ(level->hearts, 3) << "at full hearts the 300th bone changes nothing";
  EXPECT_EQ(level->boneInterval, 4);

  Raise(EventLevel::EnergyDown, 2);
  EXPECT_FALSE(level->isSummaryOpen);
  Raise(EventLevel::EnergyDown);
  EXPECT_TRUE(level->isSummaryOpen) << "the third energy event ends the play";
  EXPECT_EQ(level->countDead, 1);
  EXPECT_TRUE(level->gamePaused);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(summary->type, "gameOver");
  EXPECT_EQ(sound()->lastEffect(), "gameOver");
}

TEST_F(LevelPlayTest, OneHitThatEmptiesHeartsAndEnergyIsOneGameOver) {
  controllerFields = {{"_energy", 10}};
  StartLevel();
  Raise(EventLevel::EnergyDown, 2);
  Raise(EventLevel::EnergyDown);
  EXPECT_LE(level->_energy, 0);
  EXPECT_EQ(level->countDead, 1);
  EXPECT_EQ(level->coinsRequiredToContinue(), 10);
}

TEST_F(LevelPlayTest, StaminaRegeneratesAndAnEmptyBarCostsAHeart) {
  StartLevel();
  Raise(EventLevel::StaminaDownWater);
  EXPECT_FLOAT_EQ(Stamina(), 98.0f) << "water on a full bar";
  Raise(EventLevel::StaminaDownBark);
  EXPECT_FLOAT_EQ(Stamina(), 88.0f);
  Step(16);  // about half a second: one regeneration step of 2
  EXPECT_FLOAT_EQ(Stamina(), 90.0f);

  SetStamina(0.0f);
  Raise(EventLevel::StaminaDownWater);
  EXPECT_EQ(level->hearts, 2) << "a stamina loss on an empty bar costs a heart";
  EXPECT_EQ(sound()->lastEffect(), "dogHitA");
  EXPECT_FLOAT_EQ(Stamina(), 100.0f);

  SetStamina(5.0f);
  Raise(EventLevel::StaminaDownFall);
  EXPECT_FLOAT_EQ(Stamina(), 0.0f) << "emptying the bar costs nothing by itself";
  EXPECT_EQ(level->hearts, 2);
  Raise(EventLevel::StaminaReset);
  EXPECT_FLOAT_EQ(Stamina(), 100.0f);
}

TEST_F(LevelPlayTest, ContinuePricesGrowWithGameOversAndAVideoContinueLowersThem) {
  StartLevel();
  GiveCoins(200);
  const int coins = Coins();
  LoseAllHearts();
  ASSERT_TRUE(level->isSummaryOpen);
  EXPECT_EQ(summary->requiredToContinue, 10);
  EXPECT_EQ(summary->currentAdsIntent, 2);
  ContinueWithCoins();
  EXPECT_FALSE(level->isSummaryOpen);
  EXPECT_EQ(Coins(), coins - 10);
  EXPECT_EQ(level->hearts, 3);
  EXPECT_EQ(level->_energy, 100);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  ASSERT_TRUE(level->_knockable);
  EXPECT_TRUE(level->_knockable->isImmune()) << "the continue protects the dog for a while";

  LoseAllHearts();
  EXPECT_EQ(summary->requiredToContinue, 40) << "second game over";
  ContinueWithVideo();
  EXPECT_FALSE(level->isSummaryOpen);
  EXPECT_EQ(level->adsIntent, 1);
  EXPECT_EQ(Coins(), coins - 10) << "a video continue costs no coins";

  LoseAllHearts();
  EXPECT_EQ(summary->requiredToContinue, 40) << "(3 - 1)^2 x 10";
  EXPECT_EQ(summary->currentAdsIntent, 1);
}

TEST_F(LevelPlayTest, AfterOneVideoContinueTheSecondGameOverCostsTenAgain) {
  StartLevel();
  LoseAllHearts();
  ContinueWithVideo();
  LoseAllHearts();
  EXPECT_EQ(level->countDead, 2);
  EXPECT_EQ(level->coinsRequiredToContinue(), 10);
}

TEST_F(LevelPlayTest, WithoutEnoughCoinsTheMarketOpensAndThePanelStays) {
  StartLevel();
  gm->getStorage().UseCoins(Coins(), [](const auto&) {});
  level->UpdateCollectables();
  LoseAllHearts();
  ASSERT_EQ(level->_coins, 0);
  EXPECT_EQ(FindComponent<engine::Text>("Add Energy Label")->text,
            _10_Modules::Translate::LocaleText::get("buyCoins", "BUY COINS TO CONTINUE", true));
  EXPECT_NE(FindComponent<engine::Text>("Add Energy Label")->text,
            _10_Modules::Translate::LocaleText::get("addEnergy", "ADD ENERGY", true));
  Tap("Add Energy");
  Step(4);
  EXPECT_TRUE(level->isSummaryOpen);
  EXPECT_EQ(level->hearts, 0);
  UIManager* ui = UIManager::Instance();
  ASSERT_NE(ui->market(), nullptr);
  EXPECT_TRUE(ui->market()->activeSelf());
}

TEST_F(LevelPlayTest, ASecondTapOnAddEnergyDuringTheFadePaysOnce) {
  StartLevel();
  GiveCoins(100);
  const int coins = Coins();
  LoseAllHearts();
  Tap("Add Energy");
  Tap("Add Energy");
  Step(4);
  EXPECT_EQ(Coins(), coins - 10);
}

TEST_F(LevelPlayTest, VideoContinuesAreLimitedAndADoubleTapIsIgnored) {
  StartLevel();
  for (int i = 0; i < 2; ++i) {
    LoseAllHearts();
    AdService::SetFixedResult(engine::ShowResult::Finished);
    ButtonNamed("Watch Video")->Press();
    ButtonNamed("Watch Video")->Press();  // a second tap while the video runs
    EXPECT_TRUE(level->addButtonPress);
    Step(4);
    EXPECT_EQ(level->adsIntent, i + 1) << "one continue per video";
    EXPECT_FALSE(level->isSummaryOpen);
  }
  LoseAllHearts();
  Tap("Watch Video");
  Step(4);
  EXPECT_EQ(sound()->lastEffect(), "buttonNotBuy") << "a third video is refused";
  EXPECT_EQ(level->adsIntent, 2);
  EXPECT_TRUE(level->isSummaryOpen);
}

TEST_F(LevelPlayTest, ASkippedOrFailedVideoLeavesThePanelReadyForAnotherTry) {
  StartLevel();
  LoseAllHearts();
  for (auto result : {engine::ShowResult::Skipped, engine::ShowResult::Failed}) {
    LogCapture log;
    AdService::SetFixedResult(result);
    Tap("Watch Video");
    Step(3);
    EXPECT_FALSE(level->addButtonPress);
    EXPECT_EQ(level->adsIntent, 0);
    EXPECT_TRUE(level->isSummaryOpen);
    EXPECT_EQ(level->hearts, 0);
  }
}

TEST_F(LevelPlayTest, ThePauseButtonPausesButNotOverTheGameOverPanel) {
  StartLevel();
  Tap("Pause");
  EXPECT_TRUE(level->gamePaused);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(PauseMenuShown());
  EXPECT_FALSE(ButtonNamed("Pause")->interactable);
  Settle(16);
  Tap("Pause Resume");
  Settle(16);
  EXPECT_FALSE(level->gamePaused);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(ButtonNamed("Pause")->interactable);
  EXPECT_FALSE(PauseMenuShown());

  LoseAllHearts();
  Tap("Pause");
  EXPECT_FALSE(PauseMenuShown()) << "the pause button does nothing over the game-over panel";
}

TEST_F(LevelPlayTest, TheBackKeyPausesAndResumesAndAsksToCloseOnlyWhereThereIsNoPlay) {
  StartLevel();
  auto back = [this] {
    engine->input().SetKey(engine::KeyCode::Escape, true);
    Step();
    engine->input().SetKey(engine::KeyCode::Escape, false);
  };
  engine::GameObject* confirm = UIManager::Instance()->confirmDialog();
  ASSERT_NE(confirm, nullptr);

  back();
  EXPECT_TRUE(level->gamePaused);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(PauseMenuShown());
  EXPECT_FALSE(confirm->activeSelf()) << "inside a level the key never asks to close";
  Settle(16);
  back();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the game runs at once";
  back();  // while the menu slides out: nothing more
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  Settle(16);
  EXPECT_FALSE(level->gamePaused);
  EXPECT_FALSE(PauseMenuShown());
  EXPECT_FALSE(engine::Application::IsQuitting());

  // Over a dialog opened from the pause menu (quit level) the key answers it "cancel", and the
  // menu stays.
  back();
  Settle(16);
  Tap("Pause Quit Level");
  Settle(16);
  ASSERT_TRUE(confirm->activeSelf());
  back();
  Settle(16);
  EXPECT_FALSE(confirm->activeSelf());
  EXPECT_TRUE(PauseMenuShown());
  EXPECT_EQ(ActiveScene(), "Brazil_Pre_02");
  back();
  Settle(16);
  EXPECT_FALSE(level->gamePaused);

  // Over the game-over panel there is no play to pause: the key asks to close.
  LoseAllHearts();
  back();
  EXPECT_FALSE(PauseMenuShown());
  EXPECT_TRUE(confirm->activeSelf());
}

TEST_F(LevelPlayTest, TheFinishLineEndsThePlayOnce) {
  StartLevel();
  int before = -1;
  gm->getStorage().GetScore([&before](const auto& data) { before = data.bones; });
  Raise(EventLevel::CollectBone, 5);
  auto* finish = FindComponent<ChangeScene>("Finish");
  ASSERT_NE(finish, nullptr);
  auto* dogCollider = FindComponent<engine::Collider>("Dog");
  ASSERT_NE(dogCollider, nullptr);
  finish->OnTriggerEnter(*dogCollider);
  EXPECT_TRUE(level->isFinished);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_FALSE(FindComponent<LevelGUIController>("HUD")->gameObject().activeSelf())
      << "hidden for the victory screen";
  finish->OnTriggerEnter(*dogCollider);
  int bones = -1;
  gm->getStorage().GetScore([&bones](const auto& data) { bones = data.bones; });
  EXPECT_EQ(bones, before + 5) << "the play's bones are stored once";
  ASSERT_NE(UIManager::Instance()->victoryScreen(), nullptr);
  EXPECT_TRUE(UIManager::Instance()->victoryScreen()->activeSelf());
}

TEST_F(LevelPlayTest, TheDogRunningIntoTheFinishWinsTheLevel) {
  StartLevel();
  auto* dog = _02_Scripts::Player::PlayerBehaviour::Instance();
  ASSERT_NE(dog, nullptr);
  dog->transform().set_position({78.0f, 0.05f, 0.0f});
  engine::Input::state().SetAxis("Horizontal", 1.0f);
  for (int i = 0; i < 90 && !level->isFinished; ++i) Step();
  EXPECT_TRUE(level->isFinished);
}

TEST_F(LevelPlayTest, BalloonsTakenInAnEarlierPlayStayTakenAndCount) {
  StartLevel();
  int before = -1;
  gm->getStorage().GetScore([&before](const auto& data) { before = data.airBalloons; });
  RaiseRemembered(EventLevel::HotAirBalloonCollected, "airBalloon_1");
  EXPECT_EQ(level->_balloon, 1) << "the balloon taken now counts";
  RaiseRemembered(EventLevel::HotAirBalloonCollected, "airBalloon_1");
  EXPECT_EQ(level->_balloon, 1) << "the same key again does not";
  EXPECT_EQ(StoredLevel().eventsTriggered, std::vector<std::string>{"airBalloon_1"});

  gm->ResetLoadLevel(nullptr);
  Settle(60);
  level = FindComponent<LevelController>("Level");
  ASSERT_NE(level, nullptr);
  controller = level;
  hud = level->levelGuiController.get();
  EXPECT_EQ(level->_balloon, 1) << "remembered from the earlier play";
  EXPECT_EQ(FindComponent<engine::Component>("Balloon 1"), nullptr) << "replaced";
  EXPECT_NE(FindComponent<engine::Component>("Hot-air balloon (taken)"), nullptr);
  EXPECT_NE(FindComponent<engine::Component>("Balloon 2"), nullptr);
  GiveCoins(0);
  EXPECT_EQ(hud->balloonLabel->text, "1") << "the level's balloons, not the player's total";

  RaiseRemembered(EventLevel::HotAirBalloonCollected, "airBalloon_2");
  EXPECT_EQ(level->_balloon, 2);
  int after = -1;
  gm->getStorage().GetScore([&after](const auto& data) { after = data.airBalloons; });
  EXPECT_EQ(after, before + 2);
}

TEST_F(LevelPlayTest, LettersAreShownAsTheyAreTaken) {
  StartLevel();
  Raise(EventLevel::LetterXCollected);
  EXPECT_TRUE(level->_hasLetterX);
  EXPECT_FALSE(level->_hasLetterG);
  Raise(EventLevel::CollectSpecial, 2);
  EXPECT_EQ(level->specialItems, 2);
}

TEST_F(LevelPlayTest, CoinsGoToThePlayersStoreAtOnce) {
  StartLevel();
  LogCapture log;
  const int before = Coins();
  Raise(EventLevel::CollectCoin, 3);
  EXPECT_EQ(Coins(), before + 3);
  EXPECT_EQ(level->_coins, before + 3);
  EXPECT_TRUE(log.Contains("EL CALLBACK ES NULO"));
  int heard = 0;
  level->SetCoinListener([&heard] { ++heard; });
  Raise(EventLevel::CollectCoin);
  EXPECT_EQ(heard, 1);
  RaiseRemembered(EventLevel::CollectCoin, "coin_0");
  EXPECT_EQ(Coins(), before + 4) << "a story level keeps no remembered coins";
}

// --- The victory screen's actions

TEST_F(LevelPlayTest, DoubleBonesAddsThePlaysBonesOnceMoreForAWatchedVideo) {
  StartLevel();
  Raise(EventLevel::CollectBone, 7);
  level->LevelComplete();
  int stored = -1;
  auto bones = [&] {
    gm->getStorage().GetScore([&stored](const auto& data) { stored = data.bones; });
    return stored;
  };
  const int afterVictory = bones();
  AdService::SetFixedResult(engine::ShowResult::Skipped);
  level->onClickShowAds();  // not a game over: the video continue does nothing here
  Tap("Double Bones Button");
  Step(3);
  EXPECT_EQ(bones(), afterVictory) << "a skipped video doubles nothing";
  AdService::SetFixedResult(engine::ShowResult::Finished);
  auto* victory = UIManager::Instance()->victoryScreen();
  ASSERT_NE(victory, nullptr);
  // The screen's own button goes once the bones are doubled; the action is guarded all the same.
  for (int i = 0; i < 2; ++i) {
    auto* button = ButtonNamed("Double Bones Button");
    ASSERT_NE(button, nullptr);
    button->gameObject().SetActive(true);
    button->Press();
    Step(3);
  }
  EXPECT_EQ(bones(), afterVictory + 7);
}

TEST_F(LevelPlayTest, NextGoesHomeAndReplayLoadsTheLevelAgain) {
  StartLevel();
  level->LevelComplete();
  Tap("Replay Button");
  Settle(60);
  EXPECT_EQ(ActiveScene(), kLevelScene);
  auto* again = FindComponent<LevelController>("Level");
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, level);
  EXPECT_FALSE(again->isFinished);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  again->LevelComplete();
  Tap("Next Button");
  Settle(60);
  EXPECT_EQ(ActiveScene(), "country");
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::LAST_GAME_10, 0), 0)
      << "the closing notice is for the section's last level only";
}

// The closing notice follows the last level of the journey's last country (Chile's HillPath03B:
// Brazil opens Mexico, Mexico opens Chile), once.
TEST_F(LevelPlayTest, TheJourneysLastLevelThanksThePlayerOnceBeforeGoingHome) {
  StartLevel("HillPath03B");
  ASSERT_EQ(level->nameLevel, "HillPath03B");
  level->LevelComplete();
  Tap("Next Button");
  Settle(16);
  EXPECT_EQ(ActiveScene(), "HillPath03B") << "the alert waits for its answer";
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::LAST_GAME_10, 0), 1);
  Tap("Alert Accept Button");
  Settle(60);
  EXPECT_EQ(ActiveScene(), "country");
}

TEST_F(LevelPlayTest, TheClosingNoticeSeenOnceIsNotShownAgain) {
  PlayerPrefs::SetInt(PrefKeys::LAST_GAME_10, 1);
  StartLevel("HillPath03B");
  level->LevelComplete();
  Tap("Next Button");
  Settle(60);
  EXPECT_EQ(ActiveScene(), "country") << "no alert to wait for";
}

// Brazil's and Mexico's last levels open the next country, whose notice the home shows: the
// thanks for playing ("more content will be added soon") would contradict it.
TEST_F(LevelPlayTest, ACountrysLastLevelThatOpensTheNextCountryGoesHomeWithoutTheThanks) {
  StartLevel("Brazil_07");
  level->LevelComplete();
  EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::MESSAGE, ""), "unlockMexico");
  Tap("Next Button");
  Settle(60);
  EXPECT_EQ(ActiveScene(), "country") << "no alert to wait for";
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::LAST_GAME_10, 0), 0);
}

// --- The energy charge ("takeHeart")

TEST_F(LevelPlayTest, GivingUpChargesOneEnergyAndGoesHome) {
  StartLevel();
  PlayerPrefs::SetInt(PrefKeys::TAKE_HEART, 1);
  const int energy = Energy();
  LoseAllHearts();
  Tap("Give Up");
  Settle(16);
  auto* cancel = FindComponent<engine::Button>("Cancel Button");
  ASSERT_NE(cancel, nullptr);
  cancel->Press();
  Settle(16);
  EXPECT_EQ(Energy(), energy) << "cancel does nothing";
  EXPECT_EQ(ActiveScene(), kLevelScene);

  Tap("Give Up");
  Settle(16);
  ButtonNamed("Confirm Button")->Press();
  Settle(60);
  EXPECT_EQ(ActiveScene(), "country");
  EXPECT_EQ(Energy(), energy - 1) << "one unit, not a second one when the scene goes";
  EXPECT_EQ(TakeHeart(), 0);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(LevelPlayTest, LeavingTheSceneWithAPendingChargeTakesItOnce) {
  StartLevel();
  PlayerPrefs::SetInt(PrefKeys::TAKE_HEART, 1);
  const int energy = Energy();
  gm->LoadCurrentHome(false);
  Settle(30);
  EXPECT_EQ(ActiveScene(), "country");
  EXPECT_EQ(Energy(), energy - 1);
  EXPECT_EQ(TakeHeart(), 0);
}

TEST_F(LevelPlayTest, AWonPlayCostsNoEnergy) {
  StartLevel();
  PlayerPrefs::SetInt(PrefKeys::TAKE_HEART, 1);
  const int energy = Energy();
  level->LevelComplete();
  EXPECT_EQ(TakeHeart(), 0);
  gm->LoadCurrentHome(false);
  Settle(30);
  EXPECT_EQ(Energy(), energy);
}

TEST_F(LevelPlayTest, QuittingFromThePauseMenuChargesOnce) {
  StartLevel();
  PlayerPrefs::SetInt(PrefKeys::TAKE_HEART, 1);
  const int energy = Energy();
  Tap("Pause");
  Settle(16);
  Tap("Pause Quit Level");
  Settle(16);
  ButtonNamed("Confirm Button")->Press();
  Settle(60);
  EXPECT_EQ(ActiveScene(), "country");
  EXPECT_EQ(Energy(), energy - 1);
  EXPECT_EQ(TakeHeart(), 0);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the home is not left paused";
}

}  // namespace
}  // namespace zg::testing

// One run of the runner through its controller: the score, the bonus and magnet timers, the hit
// that pauses the run, and the three ways on (continue, finish, play again), with the game
// manager, the score manager and the data behind them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "data/collectables_data.h"
#include "data/score_manager.h"
#include "level/gui/level_gui_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/reflect.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "player/power_ups.h"
#include "runner/hit_event.h"
#include "runner/main_source_music.h"
#include "runner/runner_level_controller.h"
#include "shell/shell_fixture.h"
#include "support/stored_record.h"

namespace zg::testing {
namespace {

using _02_Scripts::GameManager::Model::entities::CollectablesData;
using _02_Scripts::General::EventLevel;
using _02_Scripts::Runner::HitEvent;
using _02_Scripts::Runner::RunnerLevelController;
using engine::GameObject;

class RunnerPlayTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartAndSettle();
    gm->setCurrentModeGame(ModeGame::Runner);
    dog = GameObject::Create("Runner dog");
    dog->set_tag("Player");
    dog->transform().set_position({2, 1, 0});
    magnet = GameObject::Create("Magnet effect");
    magnet->transform().SetParent(&dog->transform(), false);
    magnet->SetActive(false);
    dog->AddComponent<_02_Scripts::Player::DogPowerUps>()->references.push_back(
        {_02_Scripts::General::PowerUpType::Magnet, magnet});
    controller = GameObject::Create("Runner controller")->AddComponent<RunnerLevelController>();
    Step();
  }

  void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds * 30.0f))); }
  void Event(EventLevel e) { gm->LevelEvent(e); }

  GameObject* dog = nullptr;
  GameObject* magnet = nullptr;
  RunnerLevelController* controller = nullptr;
};

TEST_F(RunnerPlayTest, ScoreGrowsWithTheSquareOfTheRunningTime) {
  StepSeconds(30.0f);
  EXPECT_NEAR(controller->score, 300.0f, 1.5f);
  StepSeconds(30.0f);
  EXPECT_NEAR(controller->score, 1200.0f, 3.0f);
}

TEST_F(RunnerPlayTest, ASecondMagnetRestartsTheTimeAndKeepsTheEffectOn) {
  Event(EventLevel::MagnetActive);
  EXPECT_TRUE(controller->magnetActive);
  EXPECT_TRUE(magnet->activeSelf());
  StepSeconds(6.0f);
  EXPECT_NEAR(controller->magnetDuration, 4.0f, 0.1f);
  Event(EventLevel::MagnetActive);
  EXPECT_FLOAT_EQ(controller->magnetDuration, 10.0f);
  EXPECT_EQ(controller->magnetCollected, 2);
  StepSeconds(8.0f);
  EXPECT_TRUE(magnet->activeSelf()) << "the first magnet's time no longer counts";
  StepSeconds(2.5f);
  EXPECT_FALSE(controller->magnetActive);
  EXPECT_FALSE(magnet->activeSelf());
}

TEST_F(RunnerPlayTest, BonusAndMagnetRunDownBehindTheContinueScreen) {
  for (EventLevel e : {EventLevel::LetterGCollected, EventLevel::LetterICollected,
                       EventLevel::LetterXCollected, EventLevel::LetterOCollected}) {
    Event(e);
  }
  EXPECT_TRUE(controller->inBonus);
  Event(EventLevel::MagnetActive);
  StepSeconds(1.0f);
  Event(EventLevel::Hit);
  EXPECT_TRUE(controller->gamePaused);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  const float scoreAtHit = controller->score;
  StepSeconds(10.5f);
  EXPECT_FALSE(controller->inBonus);
  EXPECT_FALSE(controller->magnetActive);
  EXPECT_FALSE(controller->_hasLetterG) << "the bonus end clears the letters";
  EXPECT_FLOAT_EQ(controller->score, scoreAtHit) << "a paused run earns nothing";

  controller->ContinueRun();
  EXPECT_FALSE(controller->gamePaused);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  StepSeconds(1.0f);
  EXPECT_GT(controller->score, scoreAtHit) << "the score goes on from where it was";
  EXPECT_EQ(controller->countDead, 1);
}

TEST_F(RunnerPlayTest, AContinueWithoutRespawnMarkerPutsTheDogAtItsStart) {
  dog->transform().set_position({30, 4, 0});
  Event(EventLevel::Hit);
  controller->ContinueRun();
  EXPECT_FLOAT_EQ(dog->transform().position().x, 2.0f);
  EXPECT_FLOAT_EQ(dog->transform().position().y, 1.0f);
}

TEST_F(RunnerPlayTest, FinishStoresTruncatedExperienceBestScoreAndOnlyAFurtherBestPosition) {
  struct Case {
    float score;
    float dogX;
    int experience;  // stored afterwards, summed over the runs
    int bestScore;
    float bestX;
  };
  // Runs one after another against the same store.
  for (const Case& c : {Case{299.9f, 40.0f, 299, 299, 40.0f}, Case{120.5f, 25.0f, 419, 299, 40.0f},
                        Case{500.0f, 41.0f, 919, 500, 41.0f}}) {
    controller->score = c.score;
    dog->transform().set_position({c.dogX, 1, 0});
    controller->FinishRun();
    Settle(5);
    const CollectablesData stored = StoredCollectables(dir);
    EXPECT_EQ(stored.experience, c.experience) << "score " << c.score;
    EXPECT_EQ(stored.bestScore, c.bestScore) << "score " << c.score;
    EXPECT_FLOAT_EQ(stored.bestPosition.x, c.bestX) << "score " << c.score;
  }
}

TEST_F(RunnerPlayTest, PlayAgainStartsFromNothingEvenDuringABonusAndAMagnet) {
  for (EventLevel e :
       {EventLevel::LetterGCollected, EventLevel::LetterICollected, EventLevel::LetterXCollected,
        EventLevel::LetterOCollected, EventLevel::MagnetActive, EventLevel::CollectBone}) {
    Event(e);
  }
  StepSeconds(3.0f);
  EXPECT_GT(controller->extraPoints, 0.0f);
  dog->transform().set_position({50, 1, 0});
  Event(EventLevel::Hit);
  controller->PlayAgain();
  EXPECT_FLOAT_EQ(controller->extraPoints, 0.0f);
  EXPECT_FALSE(controller->inBonus);
  EXPECT_FALSE(controller->magnetActive);
  EXPECT_FALSE(magnet->activeSelf());
  EXPECT_EQ(controller->_bones, 0);
  EXPECT_EQ(controller->magnetCollected, 0);
  EXPECT_FLOAT_EQ(controller->gameTimer, 0.0f);
  EXPECT_FLOAT_EQ(dog->transform().position().x, 2.0f);
  StepSeconds(3.0f);
  EXPECT_NEAR(controller->score, 3.0f, 0.5f) << "3 s of running, no bonus points carried over";
}

TEST_F(RunnerPlayTest, AnObstacleTouchingTheDogEndsTheRun) {
  auto* body = dog->AddComponent<engine::Rigidbody>();
  body->set_isKinematic(true);
  dog->AddComponent<engine::SphereCollider>()->set_radius(0.5f);
  auto* log = GameObject::Create("Log");
  log->transform().set_position({6, 1, 0});
  log->AddComponent<engine::BoxCollider>()->set_isTrigger(true);
  log->AddComponent<HitEvent>();
  Step(2);
  EXPECT_FALSE(controller->gamePaused);
  dog->transform().set_position({6, 1, 0});
  Step(2);
  EXPECT_TRUE(controller->gamePaused);
  EXPECT_EQ(controller->countDead, 1);
}

}  // namespace
}  // namespace zg::testing

namespace zg::testing {
namespace {

// Without their scene files the camp and the runner are refused before the curtain closes, so
// the home on show stays usable, and a start meant for the camp opens the home instead.
class MissingCampTest : public ShellTest {};

TEST_F(MissingCampTest, CampAndRunnerLoadsAreRefusedAndTheStartFallsBackToTheHome) {
  const std::filesystem::path assets = engine::Assets::Root();
  // The game's content without any scene file: every other folder links to the real one.
  const std::filesystem::path empty = dir / "no-scenes";
  std::filesystem::create_directories(empty / "scenes");
  for (const auto& entry : std::filesystem::directory_iterator(assets)) {
    if (entry.is_directory() && entry.path().filename() != "scenes") {
      std::filesystem::create_directory_symlink(entry.path(), empty / entry.path().filename());
    }
  }
  engine::Assets::SetRoot(empty);
  engine::PlayerPrefs::SetInt("hasCamp", 1);
  engine::PlayerPrefs::SetInt("tutorialComplete", 1);
  engine::SceneManager::UnregisterScene("MainLoop");
  engine::SceneManager::UnregisterScene("RunnerTest");
  engine::LogCapture log;
  Start();
  Settle(40);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The camp scene 'MainLoop' is not in"));
  EXPECT_EQ(ActiveScene(), "country");

  gm->LoadMainScene(true);
  gm->LoadRunner();
  Settle(40);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The runner scene 'RunnerTest' is not in"));
  EXPECT_EQ(ActiveScene(), "country");
  EXPECT_FALSE(UIManager::Instance()->IsCurtainClosed()) << "the curtain never closed";
  engine::Assets::SetRoot(assets);
}

}  // namespace
}  // namespace zg::testing

namespace zg::testing {
namespace {

// The real runner dog (its template) running over a floor under bones hung above its reach:
// the magnet's effect object pulls them in while the magnet works, and only then; staying in
// the air too long ends the run.
class RunnerDogMagnetTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartAndSettle();
    gm->setCurrentModeGame(ModeGame::Runner);
    auto* floor = GameObject::Create("Floor");
    floor->set_layer(8);
    floor->transform().set_position({100, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->set_size({400, 1, 2});
    dog = engine::Instantiate(engine::TemplateRef{"RunnerDog"}, {0, 0.05f, 0},
                              engine::IdentityRotation());
    controller = GameObject::Create("Runner controller")->AddComponent<RunnerLevelController>();
    Step(10);
  }
  // A bone 3.2 units above the floor (the dog's jump tops out lower), `ahead` of the dog.
  GameObject* HangBone(float ahead) {
    return engine::Instantiate(engine::TemplateRef{"Bone"},
                               {dog->transform().position().x + ahead, 3.2f, 0},
                               engine::IdentityRotation());
  }
  GameObject* dog = nullptr;
  RunnerLevelController* controller = nullptr;
};

TEST_F(RunnerDogMagnetTest, TheMagnetPullsBonesInOnlyWhileItWorks) {
  ASSERT_NE(dog, nullptr);
  ASSERT_TRUE(controller->magnetEffect);
  EXPECT_EQ(controller->magnetEffect.get(),
            dog->GetComponent<_02_Scripts::Player::DogPowerUps>()->EffectFor(
                _02_Scripts::General::PowerUpType::Magnet))
      << "the magnet's effect of the dog's power-ups";
  const engine::Ref<GameObject> missed = HangBone(3.0f);
  Step(60);
  EXPECT_TRUE(missed) << "out of reach without the magnet";
  EXPECT_EQ(controller->_bones, 0);

  gm->LevelEvent(EventLevel::MagnetActive);
  EXPECT_TRUE(controller->magnetEffect->activeSelf());
  const engine::Ref<GameObject> pulled = HangBone(3.0f);
  Step(60);
  EXPECT_FALSE(pulled) << "pulled to the dog and collected";
  EXPECT_EQ(controller->_bones, 1);

  Step(30 * 10);  // the magnet's 10 s are over
  EXPECT_FALSE(controller->magnetEffect->activeSelf());
  const engine::Ref<GameObject> after = HangBone(3.0f);
  Step(60);
  EXPECT_TRUE(after) << "no pull once the magnet is over";
  EXPECT_EQ(controller->_bones, 1);
}

TEST_F(RunnerDogMagnetTest, TooLongInTheAirEndsTheRun) {
  ASSERT_NE(dog, nullptr);
  dog->transform().set_position({dog->transform().position().x, 60, 0});
  Step(50);
  EXPECT_FALSE(controller->gamePaused) << "under 2 s in the air";
  Step(20);
  EXPECT_TRUE(controller->gamePaused) << "the end object ended the run";
  EXPECT_EQ(controller->countDead, 1);
}

}  // namespace
}  // namespace zg::testing

namespace zg::testing {
namespace {

// The runner's own HUD: no hearts or stamina bar to ask for, the letters always in sight, and the
// bonus banner out of sight until the letter bonus runs.
class RunnerHudTest : public ShellTest {};

TEST_F(RunnerHudTest, TheBannerShowsOnlyDuringTheBonusAndNothingIsMissing) {
  engine::LogCapture log;
  GameObject* hud = engine::Instantiate(engine::TemplateRef{"RunnerHUD"});
  ASSERT_NE(hud, nullptr);
  auto* gui = hud->GetComponent<LevelGUIController>();
  ASSERT_NE(gui, nullptr);
  Step(5);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  engine::Transform* artTransform = hud->transform().Find("Bonus Banner/Bonus Art");
  ASSERT_NE(artTransform, nullptr);
  GameObject* art = &artTransform->gameObject();
  ASSERT_NE(GameObject::Find("Letters Panel"), nullptr) << "the letters are always shown";
  EXPECT_FALSE(art->activeSelf());
  gui->InitBonusRunner();
  Step(10);
  EXPECT_TRUE(art->activeSelf());
  gui->FinishBonusRunner();
  Step(2);
  EXPECT_FALSE(art->activeSelf());
}

}  // namespace
}  // namespace zg::testing

namespace zg::testing {
namespace {

using _02_Scripts::Runner::MainSourceMusic;

// One music at a time on the sound manager's main source: the home's country clip has stopped
// it; the runner puts its own music there and the camp brings the menu music back.
class MainSourceMusicTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Start();
    sound = SoundManager::Instance();
    main = sound->gameObject().AddComponent<engine::AudioSource>();
    main->loop = true;
    main->clip = engine::AudioClip::Load("MusicMenu");
    main->Play();
    sound->mainSoundSource = main;
    sound->mainClip = main->clip;
    sound->SetMainClip(engine::AudioClip::Load("MusicBrazil"));  // what the home does
    Step();
  }
  void Scene(const char* clip) {
    auto* music = GameObject::Create("Music")->AddComponent<MainSourceMusic>();
    if (clip != nullptr) music->clip = engine::AudioClip::Load(clip);
    Step();
  }
  SoundManager* sound = nullptr;
  engine::AudioSource* main = nullptr;
};

TEST_F(MainSourceMusicTest, TheRunnerPlaysItsMusicAndTheCampTheMenuMusic) {
  ASSERT_FALSE(main->isPlaying()) << "a new clip stops the source";
  Scene("MusicMexico");
  EXPECT_EQ(main->clip->name(), "MusicMexico");
  EXPECT_TRUE(main->isPlaying());
  Scene(nullptr);
  EXPECT_EQ(main->clip->name(), "MusicMenu");
  EXPECT_TRUE(main->isPlaying());
  Step(30);
  const float position = main->time();
  Scene(nullptr);
  EXPECT_GE(main->time(), position) << "the same music playing goes on, not from its start";
}

}  // namespace
}  // namespace zg::testing

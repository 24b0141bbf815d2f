// The camp's two dogs: the runner dog (runs by itself, jumps only from the ground, falls faster
// than it rises, never faster than 10 units a second) and the camp dog wandering between spots.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "common/layers.h"
#include "common/pref_keys.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/base/prefs.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/interface/ui_graphics.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/rendering/renderer.h"
#include "player/pose_sprite.h"
#include "runner/camp_behaviour.h"
#include "runner/runner_jump_prompt.h"
#include "runner/runner_player_behaviour.h"
#include "runner/runner_random.h"
#include "shell/sound_manager.h"
#include "support/dog_level.h"
#include "support/temp_data_folder.h"
#include "translate/locale_text.h"

namespace zg::testing {
namespace {

using _02_Scripts::Runner::CampAnimationEvents;
using _02_Scripts::Runner::CampBehaviour;
using _02_Scripts::Runner::RunnerJumpPrompt;
using _02_Scripts::Runner::RunnerPlayerBehaviour;
using _02_Scripts::Runner::RunnerRandom;
using _10_Modules::Translate::LocaleText;
using engine::GameObject;
using engine::PlayerPrefs;

class RunnerDogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunnerRandom::Seed(99);
    engine = std::make_unique<engine::Engine>();
  }
  void TearDown() override { engine.reset(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Frame(1.0f / 30.0f);
  }

  // The runner dog standing on a long floor (top at y = 0).
  RunnerPlayerBehaviour* MakeRunner() {
    Block("Floor", -10, 500, 0, Layers::kGround);
    GameObject* dog = DogStandIn({0, 0.5f, 0}, {.radius = 0.5f, .kinematic = false});
    auto* feet = GameObject::Create("Feet");
    feet->transform().SetParent(&dog->transform(), false);
    feet->transform().set_localPosition({0, -0.45f, 0});
    auto* runner = dog->AddComponent<RunnerPlayerBehaviour>();
    runner->centerOfGravity = &feet->transform();
    runner->groundedLayer = Layers::Mask(Layers::kGround);
    return runner;
  }
  void PressJump(bool down) {
    engine::Input::state().SetButton("Jump", down);
    Step();
  }

  std::unique_ptr<engine::Engine> engine;
  TempDataFolder folder{"runner-dogs"};
};

TEST_F(RunnerDogsTest, TheRunnerRunsRightAndJumpsOnlyFromTheGround) {
  RunnerPlayerBehaviour* runner = MakeRunner();
  auto* body = runner->GetComponent<engine::Rigidbody>();
  Step(30);
  EXPECT_TRUE(runner->GetGrounded());
  EXPECT_NEAR(body->velocity().x, 5.0f, 0.01f);
  const float x0 = runner->transform().position().x;
  Step(30);
  EXPECT_NEAR(runner->transform().position().x - x0, 5.0f, 0.3f);

  PressJump(true);
  Step();
  EXPECT_GT(body->velocity().y, 6.0f);
  PressJump(false);
  Step(3);
  const float rising = body->velocity().y;
  PressJump(true);  // in the air: nothing
  Step();
  EXPECT_LT(body->velocity().y, rising);
  PressJump(false);

  // Falling: faster than rising, capped at 10 a second.
  float lowest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    Step();
    lowest = std::min(lowest, body->velocity().y);
  }
  // The cap is set before the step; that step's gravity (0.2) comes on top.
  EXPECT_GE(lowest, -10.2f);
  EXPECT_LT(lowest, -9.5f) << "the fall reached the cap";
  EXPECT_TRUE(runner->GetGrounded());
}

TEST_F(RunnerDogsTest, AFallOfTwelveIsCappedAtTen) {
  RunnerPlayerBehaviour* runner = MakeRunner();
  runner->transform().set_position({0, 40, 0});
  auto* body = runner->GetComponent<engine::Rigidbody>();
  Step();
  body->set_velocity({5, -12, 0});
  engine->Frame(0.02f);
  EXPECT_NEAR(body->velocity().y, -10.0f, 0.25f);
}

TEST_F(RunnerDogsTest, ResetMovementStopsTheDog) {
  RunnerPlayerBehaviour* runner = MakeRunner();
  Step(10);
  runner->jump = true;
  runner->ResetMovement();
  EXPECT_FALSE(runner->jump);
  EXPECT_FLOAT_EQ(runner->GetComponent<engine::Rigidbody>()->velocity().x, 0.0f);
}

// The air-time limit: one continuous time in the air. Jumps one after another never reach it
// (landing starts the count again); a long fall does, and landing switches the object off.
TEST_F(RunnerDogsTest, OnlyALongTimeInTheAirSwitchesTheEndObjectOn) {
  RunnerPlayerBehaviour* runner = MakeRunner();
  GameObject* end = GameObject::Create("Too long in the air");
  end->SetActive(false);
  runner->endCollisionObject = end;
  Step(10);
  for (int jump = 0; jump < 4; ++jump) {
    PressJump(true);
    PressJump(false);
    for (int i = 0; i < 60 && !runner->GetGrounded(); ++i) {
      Step();
      EXPECT_FALSE(end->activeSelf()) << "jump " << jump << ", frame " << i;
    }
    ASSERT_TRUE(runner->GetGrounded());
    EXPECT_FLOAT_EQ(runner->airTime(), 0.0f);
    Step(3);
  }
  // From 40 units up the fall takes about 4 s at no more than 10 a second.
  runner->transform().set_position({runner->transform().position().x, 40, 0});
  int framesToSwitch = 0;
  while (!end->activeSelf() && framesToSwitch < 200) {
    Step();
    ++framesToSwitch;
  }
  EXPECT_NEAR(framesToSwitch, 60, 2) << "2 s in the air";
  EXPECT_FALSE(runner->GetGrounded());
  for (int i = 0; i < 150 && !runner->GetGrounded(); ++i) Step();
  ASSERT_TRUE(runner->GetGrounded());
  Step();
  EXPECT_FALSE(end->activeSelf()) << "off again on the ground";
}

TEST_F(RunnerDogsTest, ASecondRunnerDogGoesAway) {
  RunnerPlayerBehaviour* first = MakeRunner();
  GameObject* second = GameObject::Create("Second");
  second->AddComponent<RunnerPlayerBehaviour>();
  Step();
  EXPECT_EQ(RunnerPlayerBehaviour::Instance(), first);
  EXPECT_EQ(GameObject::Find("Second"), nullptr);
}

// The first-run prompt: it names the jump control of the device in use, words itself again when
// the device or the language changes, never holds the dog up, and goes for good with the first
// jump; a run without a jump shows it again next time.
class RunnerJumpPromptTest : public RunnerDogsTest {
 protected:
  RunnerJumpPrompt* MakePrompt() {
    auto* panel = GameObject::Create("Jump Prompt");
    panel->SetActive(false);
    auto* text = GameObject::Create("Jump Prompt Label")->AddComponent<engine::Text>();
    text->transform().SetParent(&panel->transform(), false);
    auto* prompt = GameObject::Create("Runner Controls")->AddComponent<RunnerJumpPrompt>();
    prompt->panel = panel;
    prompt->label = text;
    return prompt;
  }
  void TearDown() override {
    LocaleText::setLang("en");
    RunnerDogsTest::TearDown();
  }
  static std::string Shown(const RunnerJumpPrompt& prompt) {
    return prompt.panel->activeSelf() ? prompt.label->text : std::string("(hidden)");
  }
};

TEST_F(RunnerJumpPromptTest, NamesTheJumpControlUntilTheFirstJumpOncePerPlayer) {
  using engine::InputDevice;
  LocaleText::setLang("en");
  engine::Input::state().SetControlName(InputDevice::Keyboard, "Jump", "Space");
  engine::Input::state().SetControlName(InputDevice::Controller, "Jump", "A");
  RunnerPlayerBehaviour* runner = MakeRunner();
  RunnerJumpPrompt* prompt = MakePrompt();
  Step();
  EXPECT_EQ(Shown(*prompt), "TAP JUMP TO LEAP OVER THE OBSTACLES");
  const struct {
    InputDevice device;
    const char* lang;
    const char* text;
  } cases[] = {
      {InputDevice::Keyboard, "en", "PRESS SPACE TO LEAP OVER THE OBSTACLES"},
      {InputDevice::Controller, "en", "PRESS A TO LEAP OVER THE OBSTACLES"},
      {InputDevice::Keyboard, "es", "PRESIONA ESPACIO PARA SALTAR LOS OBSTÁCULOS"},
      {InputDevice::Touch, "es", "TOCA SALTAR PARA SALTAR LOS OBSTÁCULOS"},
  };
  for (const auto& c : cases) {
    engine::Input::state().SetLastDevice(c.device);
    LocaleText::setLang(c.lang);
    Step();
    EXPECT_EQ(Shown(*prompt), c.text);
  }
  // The run goes on under it.
  Step(30);
  EXPECT_NEAR(runner->GetComponent<engine::Rigidbody>()->velocity().x, 5.0f, 0.01f);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::RUNNER_JUMP_TUTORIAL, 0), 0);

  PressJump(true);
  PressJump(false);
  EXPECT_EQ(Shown(*prompt), "(hidden)");
  EXPECT_FALSE(prompt->showing());
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::RUNNER_JUMP_TUTORIAL, 0), 1);

  // The next run: nothing.
  RunnerJumpPrompt* next = MakePrompt();
  Step(2);
  EXPECT_EQ(Shown(*next), "(hidden)");
}

TEST_F(RunnerJumpPromptTest, ARunWithoutAJumpShowsItAgainNextTime) {
  MakeRunner();
  RunnerJumpPrompt* first = MakePrompt();
  Step(60);
  EXPECT_TRUE(first->showing());
  engine::Destroy(first->gameObject());
  RunnerJumpPrompt* next = MakePrompt();
  Step();
  EXPECT_TRUE(next->showing());
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::RUNNER_JUMP_TUTORIAL, 0), 0);
}

class CampDogTest : public RunnerDogsTest {
 protected:
  CampBehaviour* MakeCamp(int spots, std::vector<std::string> actions) {
    auto* parent = GameObject::Create("Spots");
    for (int i = 0; i < spots; ++i) {
      auto* spot = GameObject::Create("Spot " + std::to_string(i));
      spot->transform().SetParent(&parent->transform(), false);
      spot->transform().set_position({static_cast<float>(i * 3), 0, 0});
    }
    auto* hidden = GameObject::Create("Hidden spot");
    hidden->transform().SetParent(&parent->transform(), false);
    hidden->transform().set_position({100, 0, 0});
    hidden->SetActive(false);
    auto* dog = GameObject::Create("Camp dog");
    dog->transform().set_position({-2, 0, 0});
    auto* camp = dog->AddComponent<CampBehaviour>();
    camp->pointsParent = &parent->transform();
    camp->animationNames = std::move(actions);
    camp->defaultWaitTime = 1.0f;
    events = dog->AddComponent<CampAnimationEvents>();
    dust = GameObject::Create("Dust");
    dust->SetActive(false);
    events->digParticles = dust;
    return camp;
  }
  CampAnimationEvents* events = nullptr;
  GameObject* dust = nullptr;
};

TEST_F(CampDogTest, WandersBetweenActiveSpotsAndActsUntilTheClipEnds) {
  CampBehaviour* camp = MakeCamp(4, {"bark", "sniff", "dig"});
  Step();
  EXPECT_EQ(camp->spotCount(), 4u) << "the switched-off spot is not used";
  std::set<int> visited;
  std::set<std::string> actions;
  for (int round = 0; round < 40; ++round) {
    // Walk and arrive: the action stays due until the clip reports its end.
    for (int i = 0;
         i < 150 &&
         !(camp->hasToAnimate &&
           glm::length(camp->transform().position() -
                       glm::vec3{3.0f * static_cast<float>(camp->nextIndex()), 0, 0}) < 0.01f);
         ++i) {
      Step();
    }
    if (camp->hasToAnimate) {
      visited.insert(camp->nextIndex());
      actions.insert(camp->animationName());
      events->PlayDigEffects();
      EXPECT_TRUE(dust->activeSelf());
      events->NotifyAnimationEnd();
      EXPECT_FALSE(camp->hasToAnimate);
      EXPECT_FALSE(dust->activeSelf());
    }
    Step();
  }
  EXPECT_GE(visited.size(), 3u);
  EXPECT_EQ(actions.size(), 3u);
  EXPECT_LT(camp->transform().position().x, 10.0f) << "never at the hidden spot";
}

// The camp's own animation controller: every action clip ends itself (NotifyAnimationEnd at its
// end), so the dog goes round all the spots and all three actions with nothing calling it by
// hand, with their sounds and footsteps, and the dig dust shows only while it digs.
TEST_F(CampDogTest, TheCampClipsEndEachActionSoTheDogGoesRoundEverySpotAndAction) {
  auto* sound = GameObject::Create("Sound")->AddComponent<_02_Scripts::GameManager::SoundManager>();
  CampBehaviour* camp = MakeCamp(4, {"bark", "sniffing", "dig"});
  auto* animator = camp->gameObject().AddComponent<engine::Animator>();
  animator->controller = engine::AnimatorController::Load("CampDog");
  camp->animator = animator;
  auto* skin = GameObject::Create("Skin")->AddComponent<engine::SpriteRenderer>();
  camp->gameObject().AddComponent<_02_Scripts::Player::PoseSprite>()->skin = skin;
  std::set<int> visited;
  std::set<std::string> states;
  int actionFrames = 0;
  bool dustOutsideDig = false;
  bool dustWhileDigging = false;
  std::set<std::string> sounds;
  for (int i = 0; i < 30 * 150; ++i) {
    const int played = sound->effectsPlayed();
    Step();
    if (sound->effectsPlayed() != played) sounds.insert(sound->lastEffect());
    const auto state = animator->GetCurrentAnimatorStateInfo();
    for (const char* name : {"Idle", "Walk", "Bark", "Sniff", "Dig"}) {
      if (state.IsName(name)) states.insert(name);
    }
    if (state.IsName("Dig") && dust->activeSelf()) dustWhileDigging = true;
    if (!state.IsName("Dig") && dust->activeSelf()) dustOutsideDig = true;
    if (state.IsName("Bark") || state.IsName("Sniff") || state.IsName("Dig")) {
      ++actionFrames;
      visited.insert(camp->nextIndex());
    }
  }
  EXPECT_EQ(visited.size(), 4u) << "acted at every spot";
  EXPECT_EQ(states.size(), 5u) << "idle, walk and the three actions";
  EXPECT_TRUE(dustWhileDigging);
  for (const char* effect : {"bark", "dig", "runStep1", "runStep2", "runStep3"}) {
    EXPECT_EQ(sounds.count(effect), 1u) << effect;
  }
  EXPECT_TRUE(sounds.count("dogSniffA") + sounds.count("dogSniffB") > 0) << "a sniff";
  EXPECT_FALSE(dustOutsideDig);
  EXPECT_LT(actionFrames, 30 * 100) << "actions end; the dog does not stand acting";
}

TEST_F(CampDogTest, WithoutActionsItWalksOnceAndThenStands) {
  CampBehaviour* camp = MakeCamp(2, {});
  Step(300);
  EXPECT_TRUE(camp->hasToAnimate);
  EXPECT_TRUE(camp->animationName().empty());
}

TEST_F(CampDogTest, WithoutSpotsItStandsStill) {
  CampBehaviour* camp = MakeCamp(0, {"bark"});
  const auto start = camp->transform().position();
  Step(200);
  EXPECT_EQ(camp->transform().position(), start);
  EXPECT_FALSE(camp->hasToAnimate);
}

}  // namespace
}  // namespace zg::testing

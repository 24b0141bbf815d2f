// The dog's movement, driven through real frames and real physics contacts with the game's own
// template (assets/templates/Dog.json) and scripted input.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "platform/physics/physics.h"
#include "platform/rendering/renderer.h"
#include "player/dog_fixture.h"
#include "player/dog_skills.h"
#include "player/spawn_on_jump.h"

namespace zg::testing {
namespace {

using engine::Vector3;

class DogMovement : public DogSceneTest {
 protected:
  // The dog standing on a long floor, its feet at (x, 0).
  void StandOnFloor(float x = 0.0f) {
    Block("Floor", -40, 40, 0);
    SpawnDog({x, 0.02f, 0});
    ASSERT_NE(dog, nullptr);
    ASSERT_TRUE(StepUntil([&] { return dog->grounded; }, 30));
    Step(3);
  }
  // Which way the model faces: 1 right, -1 left.
  float ModelFacing() const { return (dog->innerDog->rotation() * Vector3{1, 0, 0}).x; }
  // What the sound manager was asked for since `count` effects.
  bool PlayedSince(int count) const { return sound->effectsPlayed() > count; }
};

TEST_F(DogMovement, RunsInProportionToTheInputWithADeadZoneAndFacesItsWay) {
  StandOnFloor();
  const float speed = dog->velocity;
  ASSERT_GT(speed, 0.0f);
  struct Case {
    float input;
    float vx;
    bool running;
    int direction;
    float facing;
  };
  const Case cases[] = {
      {0.05f, 0.0f, false, 1, 1.0f},        // inside the dead zone: standing, idle
      {0.5f, 0.5f * speed, true, 1, 1.0f},  // half the input, half the speed
      {-1.0f, -speed, true, -1, -1.0f},     // full left
      {-0.05f, 0.0f, false, -1, -1.0f},     // the dead zone keeps the last direction
  };
  for (const Case& c : cases) {
    Steer(c.input);
    Step(6);
    SCOPED_TRACE(c.input);
    EXPECT_NEAR(velocity().x, c.vx, 1e-3f);
    EXPECT_EQ(velocity().z, 0.0f);
    EXPECT_EQ(Param("running"), c.running);
    EXPECT_EQ(dog->isRunning, c.running);
    if (!c.running) {
      EXPECT_TRUE(Param("idle"));
    }
    EXPECT_EQ(dog->direction, c.direction);
    EXPECT_NEAR(ModelFacing(), c.facing, 1e-4f);
    // The side trigger sits on the facing side.
    const float side = dog->checkPlatformOnSideCollider->transform().localPosition().x;
    EXPECT_GT(side * static_cast<float>(c.direction), 0.0f);
  }
  EXPECT_NEAR(std::abs(dog->rbSpeed), 0.0f, 1e-3f);
  EXPECT_EQ(dog->animator->GetFloat("horizontal_velocity"), 0.0f);
}

TEST_F(DogMovement, GivesExactlyOneDoubleJumpPerGroundJumpAndOnlyWhenAllowed) {
  for (const bool allowed : {true, false}) {
    if (!allowed) Restart();
    SCOPED_TRACE(allowed);
    StandOnFloor();
    dog->doubleJumpAllowed = allowed;
    int superJumps = 0;
    auto press = [&] {
      const int before = sound->effectsPlayed();
      TapJump();
      if (PlayedSince(before) && sound->lastEffect() == "dogSuperJump") ++superJumps;
    };

    HoldJump(true);
    Step(3);
    EXPECT_GT(velocity().y, 4.0f) << "a ground jump";
    EXPECT_EQ(dog->jumpCount, 0);
    Step(4);
    HoldJump(false);
    Step();
    ASSERT_FALSE(dog->grounded);
    const float beforeSecond = velocity().y;
    press();
    Step();
    if (allowed) {
      EXPECT_EQ(superJumps, 1);
      EXPECT_EQ(dog->jumpCount, 1);
      EXPECT_GT(velocity().y, dog->jumpVelocity - 1.5f) << "the double jump launches again";
    } else {
      EXPECT_EQ(superJumps, 0);
      EXPECT_EQ(dog->jumpCount, 0);
      EXPECT_LT(velocity().y, beforeSecond) << "an air press does nothing";
    }
    const float beforeThird = velocity().y;
    const int playedBeforeThird = sound->effectsPlayed();
    press();
    Step(2);
    EXPECT_LT(velocity().y, beforeThird) << "a third press does nothing";
    EXPECT_EQ(sound->effectsPlayed(), playedBeforeThird);

    ASSERT_TRUE(StepUntil([&] { return dog->grounded; }, 120));
    Step(2);
    TapJump();
    Step(8);
    press();
    EXPECT_EQ(superJumps, allowed ? 2 : 0) << "after landing and jumping again";
  }
}

TEST_F(DogMovement, CapsTheFallAndTheRise) {
  struct Case {
    float limitUp;
    bool capped;
  };
  const Case cases[] = {{10.0f, true}, {100.0f, false}};
  for (const Case& c : cases) {
    if (&c != &cases[0]) Restart();
    SCOPED_TRACE(c.limitUp);
    SpawnDog({0, 80, 0});  // nothing below
    dog->limitUpVelocity = c.limitUp;
    Step(2);
    dog->TrampolineJump(15.0f);
    Step(1);
    EXPECT_FALSE(dog->mustTrampolineJump);
    EXPECT_TRUE(Param("jump"));
    if (c.capped) {
      EXPECT_LE(velocity().y, 10.0f);
      EXPECT_GT(velocity().y, 9.0f);
    } else {
      EXPECT_GT(velocity().y, 13.0f) << "without the cap the launch keeps its speed";
    }
    // The fall: within one step's gravity of the cap, and not growing.
    const float g = std::abs(engine::Physics::gravity().y);
    const float slack = (1.0f + dog->lowJumpMultiplier) * g * 0.02f + 1e-3f;
    float lowest = 0.0f;
    for (int i = 0; i < 90; ++i) {
      Step();
      lowest = std::min(lowest, velocity().y);
    }
    EXPECT_GE(lowest, dog->limitVelocity - slack);
    EXPECT_LE(velocity().y, dog->limitVelocity + 1e-3f) << "the fall reached the cap";
  }
}

TEST_F(DogMovement, PlaysTheLandingSoundOfTheGroundItLandsOn) {
  struct Case {
    int layer;
    const char* sound;
  };
  const Case cases[] = {{Layers::kGround, "dogLand"},
                        {Layers::kWater, "WaterSplash"},
                        {Layers::kPlatform, "dogLand"}};
  for (const Case& c : cases) {
    if (&c != &cases[0]) Restart();
    SCOPED_TRACE(c.sound);
    Block("Floor", -5, 5, 0, c.layer);
    SpawnDog({0, 1.5f, 0});
    Step();
    EXPECT_FALSE(dog->grounded);
    ASSERT_TRUE(StepUntil([&] { return dog->grounded; }, 60));
    EXPECT_EQ(sound->lastEffect(), c.sound);
    EXPECT_TRUE(Param("grounded"));
    const int played = sound->effectsPlayed();
    Step(30);
    EXPECT_EQ(sound->effectsPlayed(), played) << "standing still plays nothing more";
  }
}

TEST_F(DogMovement, ShowsTheWallBumpOnlyWhilePushingWithoutMoving) {
  StandOnFloor(0.0f);
  Block("Wall", 3, 4, 3, Layers::kGround, 3);
  Steer(1.0f);
  ASSERT_TRUE(StepUntil([&] { return dog->collidingPlatformOnSide; }, 60));
  EXPECT_FALSE(Param("hit")) << "just arrived: the samples still differ";
  Step(45);  // longer than two sampling periods of 30 physics steps
  EXPECT_NEAR(velocity().x, 0.0f, 0.05f) << "the wall stops the dog";
  EXPECT_LT(feet().x, 3.0f);
  EXPECT_TRUE(Param("hit"));
  Steer(0.0f);
  Step(2);
  EXPECT_FALSE(Param("hit")) << "letting go of the input clears it";
  Steer(1.0f);
  Step(2);
  EXPECT_TRUE(Param("hit")) << "pushing again, still not moving";
  Steer(-1.0f);
  Step(6);
  EXPECT_FALSE(dog->collidingPlatformOnSide) << "turning away moves the side trigger off the wall";
  EXPECT_FALSE(Param("hit"));
  EXPECT_LT(velocity().x, -1.0f);
}

TEST_F(DogMovement, ZonesCollectiblesAndEnemiesAreNotWalls) {
  StandOnFloor(0.0f);
  for (const int layer : {Layers::kTrigger, Layers::kCollectible, Layers::kEnemy}) {
    engine::GameObject* thing = Block("Thing", 1.2f, 1.6f, 1.5f, layer, 1.5f);
    thing->GetComponent<engine::BoxCollider>()->set_isTrigger(true);
  }
  Step(3);
  EXPECT_FALSE(dog->collidingPlatformOnSide);
}

TEST_F(DogMovement, ASkillStartHoldsTheBodysVelocity) {
  StandOnFloor();
  auto* skills = dog->GetComponent<_02_Scripts::Player::DogSkills>();
  if (skills == nullptr) skills = dog->gameObject().AddComponent<_02_Scripts::Player::DogSkills>();
  Steer(1.0f);
  Step(10);
  ASSERT_NEAR(velocity().x, dog->velocity, 1e-3f);
  engine::Input::state().SetButton("Bark", true);
  Step();
  ASSERT_TRUE(skills->startingBark);
  Steer(0.0f);
  TapJump();
  Step(3);
  EXPECT_GT(velocity().x, 0.5f * dog->velocity) << "running does not stop the body";
  EXPECT_NEAR(velocity().y, 0.0f, 0.05f) << "and jumping does not launch it";
  engine::Input::state().SetButton("Bark", false);
  Step(20);  // let go early, the bark plays its clip out (0.6 s)
  EXPECT_FALSE(skills->startingBark);
  EXPECT_NEAR(velocity().x, 0.0f, 1e-3f) << "after the skill the input rules again";
}

TEST_F(DogMovement, AirTimeAddsUpOverShortJumpsUntilTheEndObjectComesOn) {
  StandOnFloor();
  engine::GameObject* end = engine::GameObject::Create("End");
  end->SetActive(false);
  dog->endCollisionObject = end;
  dog->jumpVelocity = 5.6f;  // about 0.8 s off the ground with the button held
  for (int jump = 1; jump <= 3; ++jump) {
    SCOPED_TRACE(jump);
    HoldJump(true);
    Step();
    ASSERT_TRUE(StepUntil([&] { return !dog->grounded; }, 10));
    int airFrames = 0;
    bool cameOn = false;
    while (!dog->grounded && airFrames < 60) {
      Step();
      ++airFrames;
      cameOn = cameOn || end->activeSelf();
    }
    HoldJump(false);
    EXPECT_NEAR(airFrames / 30.0f, 0.8f, 0.12f);
    EXPECT_EQ(cameOn, jump == 3);
    Step(2);
    EXPECT_FALSE(end->activeSelf()) << "on ground it is off";
  }
}

TEST_F(DogMovement, TheTunedJumpsClearThreeAndFiveBodyLengths) {
  // One body length is the length of the dog's collider.
  const float length = 1.5f;
  struct Case {
    float gap;
    bool doubleJump;
    bool clears;
  };
  const Case cases[] = {
      {3 * length, false, true},
      {4 * length, false, false},
      {5 * length, true, true},
      {6.5f * length, true, false},
  };
  for (const Case& c : cases) {
    if (&c != &cases[0]) Restart();
    SCOPED_TRACE(c.gap);
    Block("Near side", -30, 0, 0);
    Block("Far side", c.gap, c.gap + 30, 0);
    SpawnDog({-8, 0.02f, 0});
    Step(3);
    Steer(1.0f);
    ASSERT_TRUE(StepUntil([&] { return feet().x + length / 2 >= -0.35f; }, 120));
    HoldJump(true);
    ASSERT_TRUE(StepUntil([&] { return velocity().y > 1.0f; }, 5));
    if (c.doubleJump) {
      ASSERT_TRUE(StepUntil([&] { return velocity().y <= 0.0f; }, 60));
      HoldJump(false);
      Step();
      HoldJump(true);
    }
    StepUntil([&] { return (dog->grounded && velocity().y <= 0.0f) || feet().y < -2.0f; }, 120);
    Step(10);
    EXPECT_EQ(feet().y > -0.1f && feet().x > c.gap, c.clears)
        << "landed at " << feet().x << ", " << feet().y;
    HoldJump(false);
  }
}

TEST_F(DogMovement, FreezingBlocksInputAndRespawnPutsTheDogBack) {
  StandOnFloor(2.0f);
  Steer(1.0f);
  Step(6);
  dog->Freeze();
  EXPECT_NEAR(velocity().x, dog->velocity / 2, 1e-3f);
  EXPECT_TRUE(Param("idle"));
  EXPECT_FALSE(Param("running"));
  Steer(-1.0f);
  TapJump();
  Step(3);
  EXPECT_EQ(dog->direction, 1) << "frozen: the input is ignored";
  EXPECT_FALSE(dog->jump);
  EXPECT_GE(velocity().x, 0.0f);
  dog->UnFreeze();
  Step(3);
  EXPECT_NEAR(velocity().x, -dog->velocity, 1e-3f);

  dog->animator->SetBool("stunned_L", true);
  dog->animator->SetBool("hit", true);
  Steer(0.0f);
  dog->ResetPlayer(nullptr);
  EXPECT_EQ(feet(), Vector3(2.0f, 0.02f, 0.0f)) << "back where it was created";
  EXPECT_FALSE(Param("stunned_L"));
  EXPECT_FALSE(Param("hit"));
  engine::GameObject* spot = engine::GameObject::Create("Spot");
  spot->transform().set_position({-5, 1, 0});
  dog->ResetPlayer(&spot->transform());
  EXPECT_EQ(feet(), Vector3(-5, 1, 0));
}

TEST_F(DogMovement, OneDogPerSceneAndANewOneTakesTheDestroyedOnesPlace) {
  StandOnFloor();
  PlayerBehaviour* first = dog;
  const engine::Ref<PlayerBehaviour> second(SpawnDog({5, 1, 0}));
  Step();
  EXPECT_EQ(PlayerBehaviour::Instance(), first);
  EXPECT_FALSE(second) << "the second dog removed itself";
  engine::Destroy(&first->gameObject());
  Step();
  EXPECT_EQ(PlayerBehaviour::Instance(), nullptr);
  PlayerBehaviour* third = SpawnDog({5, 1, 0});
  EXPECT_EQ(PlayerBehaviour::Instance(), third);
}

TEST_F(DogMovement, TheAnimationShowsWhatTheDogDoes) {
  StandOnFloor();
  Block("Wall", 6, 7, 3, Layers::kGround, 3);
  auto* skin =
      dog->transform().Find("Model/Skin")->gameObject().GetComponent<engine::SpriteRenderer>();
  auto* skills = dog->GetComponent<_02_Scripts::Player::DogSkills>();
  ASSERT_NE(skills, nullptr) << "the template carries the skills";
  auto state = [&] { return dog->animator->GetCurrentAnimatorStateInfo().name; };
  EXPECT_EQ(state(), "Idle");
  EXPECT_EQ(skin->sprite, "DogIdle");

  Steer(1.0f);
  std::set<std::string> runPoses;
  for (int i = 0; i < 12; ++i) {
    Step();
    runPoses.insert(skin->sprite);
  }
  EXPECT_EQ(state(), "Run");
  EXPECT_EQ(runPoses, (std::set<std::string>{"DogRunA", "DogRunB", "DogRunC"}));

  HoldJump(true);
  ASSERT_TRUE(StepUntil([&] { return state() == "Jump"; }, 5));
  EXPECT_EQ(skin->sprite, "DogJump");
  ASSERT_TRUE(StepUntil([&] { return state() == "Fall"; }, 40));
  EXPECT_EQ(skin->sprite, "DogFall");
  HoldJump(false);
  ASSERT_TRUE(StepUntil([&] { return state() == "Land"; }, 40));
  EXPECT_EQ(skin->sprite, "DogLand");

  ASSERT_TRUE(StepUntil([&] { return state() == "Hit"; }, 90)) << "pushing against the wall";
  EXPECT_EQ(skin->sprite, "DogHit");
  Steer(0.0f);
  ASSERT_TRUE(StepUntil([&] { return state() == "Idle"; }, 5));

  engine::Input::state().SetButton("Bark", true);
  ASSERT_TRUE(StepUntil([&] { return skills->barking; }, 10)) << "the clip's effective phase";
  EXPECT_EQ(state(), "Bark");
  EXPECT_EQ(skin->sprite, "DogBark");
  engine::Input::state().SetButton("Bark", false);
  ASSERT_TRUE(StepUntil([&] { return state() == "Idle"; }, 20)) << "after the clip's end";

  dog->animator->SetBool("stunned_R", true);
  Step();
  EXPECT_EQ(state(), "Stunned");
  EXPECT_EQ(skin->sprite, "DogStunned");
}

TEST_F(DogMovement, SpawnOnJumpMarksPressesAndFramesInTheAir) {
  using _02_Scripts::Player::SpawnOnJump;
  engine::Assets::RegisterTemplate("TestMarker",
                                   engine::Json::parse(R"({"objects": [{"id": 1, "name": "M"}]})"));
  engine::GameObject* presses = engine::GameObject::Create("Presses");
  engine::GameObject* air = engine::GameObject::Create("Air");
  auto* spawner = engine::GameObject::Create("Spawner")->AddComponent<SpawnOnJump>();
  spawner->transform().set_position({3, 2, 0});
  spawner->objectToSpawn = engine::TemplateRef{"TestMarker"};
  spawner->jumpIndicador = engine::TemplateRef{"TestMarker"};
  spawner->capsuleParent = &presses->transform();
  spawner->jumpParent = &air->transform();

  Step(3);  // no runner player: no air markers
  EXPECT_EQ(air->transform().childCount(), 0u);
  TapJump();
  Step();
  ASSERT_EQ(presses->transform().childCount(), 1u);
  EXPECT_EQ(presses->transform().GetChild(0)->position(), Vector3(3, 2, 0));

  bool runnerGrounded = false;
  SpawnOnJump::RunnerGrounded = [&] { return runnerGrounded; };
  Step(4);
  EXPECT_EQ(air->transform().childCount(), 4u) << "one marker a frame in the air";
  runnerGrounded = true;
  Step(4);
  EXPECT_EQ(air->transform().childCount(), 4u);
  SpawnOnJump::RunnerGrounded = nullptr;
  engine::Assets::UnregisterTemplate("TestMarker");
}

}  // namespace
}  // namespace zg::testing

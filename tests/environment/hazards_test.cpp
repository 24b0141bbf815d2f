// Hazards and timed zones, driven through real frames and contacts with the dog of the game's
// template.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "environment/hazards/change_speed_over_time.h"
#include "environment/hazards/damage_over_time.h"
#include "environment/hazards/death_zone.h"
#include "environment/hazards/detect_friction.h"
#include "environment/hazards/falling_attack.h"
#include "environment/hazards/falling_platform_behaviour.h"
#include "environment/hazards/heal_over_time.h"
#include "environment/hazards/intermittent_activation.h"
#include "environment/hazards/push.h"
#include "environment/hazards/strong_ground_collision.h"
#include "environment/hazards/wall_behaviour.h"
#include "hazards_fixture.h"
#include "platform/animation/animator.h"
#include "platform/core/assets.h"
#include "platform/physics/collider.h"
#include "platform/rendering/particles.h"

namespace zg::testing {
namespace {

using namespace _02_Scripts::Environment;
using _02_Scripts::EventDriven::DeathZone;
using _02_Scripts::EventDriven::DetectFriction;
using _02_Scripts::EventDriven::FallingPlatformBehaviour;
using _02_Scripts::EventDriven::Push;
using _02_Scripts::General::DamageType;

class HazardsTest : public HazardLevelTest {};

// Damage is reported at the moment of entry and then every timeForDamage seconds, and stops
// at once when the dog leaves.
TEST_F(HazardsTest, DamageZoneReportsOnEntryThenEveryIntervalUntilTheDogLeaves) {
  struct Case {
    DamageType type;
    EventLevel expected;
  };
  const Case cases[] = {{DamageType::Stamina, EventLevel::StaminaDownWater},
                        {DamageType::Energy, EventLevel::LowEnergyDown}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    if (&c != &cases[0]) Restart();
    SpawnDog({0, 0.05f, 0});
    auto* damage = Zone("Thorns", 3, 6, 0, 2)->AddComponent<DamageOverTime>();
    damage->damageType = c.type;
    Step(3);
    MoveDog({4.5f, 0.05f, 0});
    ASSERT_TRUE(StepUntil([&] { return Count(c.expected) > 0; }, 5));
    const float entered = TimesOf(c.expected).front();
    RunUntil(entered, 5.0f);
    MoveDog({-5, 0.05f, 0});
    Step(2);
    RunUntil(entered, 9.0f);

    const std::vector<float> times = TimesOf(c.expected);
    ASSERT_EQ(times.size(), 3U) << "at 0, 2 and 4 s, and none after leaving at 5 s";
    EXPECT_NEAR(times[1] - entered, 2.0f, 0.05f);
    EXPECT_NEAR(times[2] - entered, 4.0f, 0.05f);
    EXPECT_FALSE(damage->isDamaging());
    EXPECT_EQ(events.size(), 3U) << "no other event";
  }
}

// Water marks the dog as being in it; "WaterWalk" plays while it runs and pauses while it
// stands; leaving stops the sound and the mark.
TEST_F(HazardsTest, WaterMarksTheDogAndPlaysWaterWalkOnlyWhileItRuns) {
  SpawnDog({-3, 0.05f, 0});
  engine::GameObject* pool = Zone("Water", 0, 20, 0, 1.5f, Layers::kWater);
  auto* water = pool->AddComponent<DamageOverTime>();
  water->isWater = true;
  water->damageType = DamageType::Stamina;
  Step(3);
  engine::AudioSource* walk = channels["WaterWalk"];

  Steer(1.0f);
  ASSERT_TRUE(StepUntil([&] { return skills->isInWater; }, 60));
  ASSERT_TRUE(StepUntil([&] { return walk->isPlaying(); }, 10));
  Steer(0.0f);
  ASSERT_TRUE(StepUntil([&] { return walk->isPaused(); }, 10));
  EXPECT_FALSE(water->isSoundPlaying());
  Steer(1.0f);
  ASSERT_TRUE(StepUntil([&] { return walk->isPlaying(); }, 10)) << "running again plays it";

  Steer(0.0f);
  MoveDog({-5, 0.05f, 0});
  Step(2);
  EXPECT_FALSE(skills->isInWater);
  EXPECT_FALSE(walk->isPlaying());
  EXPECT_FALSE(walk->isPaused());
}

TEST_F(HazardsTest, HealingSpotRestoresOncePerEntry) {
  SpawnDog({0, 0.05f, 0});
  Zone("Rest", 3, 5, 0, 2)->AddComponent<HealOverTime>();
  Step(3);
  for (int entry = 1; entry <= 2; ++entry) {
    MoveDog({4, 0.05f, 0});
    Step(60);  // two seconds inside
    MoveDog({0, 0.05f, 0});
    Step(3);
    EXPECT_EQ(Count(EventLevel::EnergyUp), entry);
    EXPECT_EQ(Count(EventLevel::StaminaReset), entry);
  }
  ASSERT_EQ(events.size(), 4U);
  EXPECT_EQ(events[0].event, EventLevel::EnergyUp);
  EXPECT_EQ(events[1].event, EventLevel::StaminaReset);
}

// A pit: the dog falling in is put back at its start; a crate falling in is removed 2 s later.
TEST_F(HazardsTest, PitSendsTheDogBackAndRemovesACrateTwoSecondsLater) {
  Restart();
  SpawnDog({0, 0.05f, 0});
  Zone("Pit", 10, 14, -6, -3)->AddComponent<DeathZone>();
  engine::GameObject* crate = Crate("Crate", {12, -2.0f, 0});
  engine::Ref<engine::GameObject> crateRef(crate);
  ASSERT_TRUE(StepUntil([&] { return crate->transform().position().y < -3.0f; }, 60));
  const float fellIn = engine::Time::time();
  RunUntil(fellIn, 1.8f);
  EXPECT_TRUE(crateRef) << "still there before 2 s";
  RunUntil(fellIn, 2.2f);
  EXPECT_FALSE(crateRef) << "gone after 2 s";

  Step(5);
  const engine::Vector3 start = dog->transform().position();
  MoveDog({12, -2.0f, 0});  // the dog drops into the pit
  ASSERT_TRUE(StepUntil([&] { return dog->transform().position().y > -0.5f; }, 60));
  EXPECT_NEAR(dog->transform().position().x, start.x, 0.2f);
  Step(70);
  EXPECT_TRUE(dogObject->alive()) << "the dog and its parts are never removed";
  EXPECT_NE(dogObject->transform().Find("Side Check"), nullptr);
}

// Only the dog's body counts: its bark reaching into a pit, a biting trigger or a healing spot
// does nothing, and a healing spot heals once per entry of the body, however often the dog
// barks inside it.
TEST_F(HazardsTest, TheDogsBarkNeverCountsForItsBody) {
  SpawnDog({0, 0.05f, 0});
  Step(3);
  MoveDog({10, 0.05f, 0});
  Step(3);
  engine::Transform* barkArea = dogObject->transform().Find("Model/Bark Area");
  ASSERT_NE(barkArea, nullptr);
  // Ahead of the dog, within the bark's reach (to 1.85 ahead) but clear of its body (0.75).
  Zone("Pit", 11.3f, 11.8f, 0, 1.5f)->AddComponent<DeathZone>();
  auto* jaws = Zone("Jaws", 11.3f, 11.8f, 0, 1.5f, Layers::kEnemy)->AddComponent<FallingAttack>();
  jaws->useTrigger = true;
  jaws->layerToAttack = Layers::Mask(Layers::kPlayer);
  Zone("Rest ahead", 11.3f, 11.8f, 0, 1.5f)->AddComponent<HealOverTime>();
  Step(3);
  barkArea->gameObject().SetActive(true);
  Step(3);
  barkArea->gameObject().SetActive(false);
  Step(3);
  EXPECT_NEAR(dog->transform().position().x, 10.0f, 0.3f) << "not sent back to its start";
  EXPECT_TRUE(dogObject->alive());
  EXPECT_FALSE(knockable->isImmune()) << "the bite did not reach the dog";
  EXPECT_EQ(Count(EventLevel::EnergyUp), 0);

  Zone("Rest", 29, 33, 0, 2)->AddComponent<HealOverTime>();
  MoveDog({31, 0.05f, 0});
  Step(3);
  for (int bark = 0; bark < 3; ++bark) {
    barkArea->gameObject().SetActive(true);
    Step(3);
    barkArea->gameObject().SetActive(false);
    Step(3);
  }
  EXPECT_EQ(Count(EventLevel::EnergyUp), 1) << "one heal for one entry of the body";
  EXPECT_EQ(Count(EventLevel::StaminaReset), 1);
}

// A trampoline: the dog landing on it plays "trampolin", springs the pad's animation and is
// launched upwards.
TEST_F(HazardsTest, TrampolineLaunchesTheDogAndSpringsItsAnimation) {
  engine::GameObject* trampoline = Block("Trampoline", 4, 6, 0.4f, Layers::kGround, 0.4f);
  auto* push = trampoline->AddComponent<Push>();
  auto* animator = trampoline->AddComponent<engine::Animator>();
  animator->controller = engine::AnimatorController::Load("Trampoline");
  push->anim = animator;
  SpawnDog({5, 1.5f, 0});
  float highest = 0.0f;
  bool launched = false;
  bool heard = false;
  for (int i = 0; i < 60; ++i) {
    Step();
    heard = heard || channels["trampolin"]->isPlaying();
    const float vy = dog->GetRigidbody()->velocity().y;
    launched = launched || vy > push->pushVelocity * 0.8f;
    highest = std::max(highest, dog->transform().position().y);
  }
  EXPECT_TRUE(launched);
  EXPECT_GT(highest, 2.0f) << "higher than it was dropped from";
  EXPECT_TRUE(animator->GetBool("activated"));
  EXPECT_TRUE(heard);
}

TEST_F(HazardsTest, FallingPlatformDropsWhenTheDogLandsOnIt) {
  engine::GameObject* platform = Block("Falling", 4, 6, 2.0f, Layers::kPlatform, 0.3f);
  auto* body = platform->AddComponent<engine::Rigidbody>();
  body->set_isKinematic(true);
  platform->AddComponent<FallingPlatformBehaviour>();
  Step(10);
  EXPECT_TRUE(body->isKinematic()) << "nothing touched it yet";
  const float y = platform->transform().position().y;
  SpawnDog({5, 2.5f, 0});
  ASSERT_TRUE(StepUntil([&] { return !body->isKinematic(); }, 60));
  Step(15);
  EXPECT_LT(platform->transform().position().y, y - 0.3f);
}

// An intermittent jet with one collider that is not one-shot: on for intermittenceDuration,
// off for as long, alternately; a one-shot part pulses for its oneShotDuration each cycle.
TEST_F(HazardsTest, IntermittentCycleAlternatesAndPulsesAndDeActivateSwitchesOff) {
  engine::GameObject* jet = Zone("Jet", 3, 4, 0, 3);
  auto* steady = jet->GetComponent<engine::Collider>();
  auto* pulse = Zone("Pulse", 8, 9, 0, 3)->GetComponent<engine::Collider>();
  pulse->set_enabled(false);
  auto* flame = engine::GameObject::Create("Flame")->AddComponent<engine::ParticleSystem>();
  flame->playOnAwake = false;
  flame->Stop(true);  // it started when it was added
  auto* cycle = jet->AddComponent<IntermittentActivation>();
  IntermittentComponent a;
  a.colliderToChange = steady;
  a.particles = flame;
  IntermittentComponent b;
  b.colliderToChange = pulse;
  b.oneShot = true;
  b.oneShotDuration = 0.5f;
  cycle->IntermittentComponents = {a, b};

  Step();  // start: the first cycle toggles at once
  const float t0 = engine::Time::time();
  struct Sample {
    float at;
    bool steadyOn;
    bool pulseOn;
  };
  // The cycle: a toggles at 0, b pulses 0..0.5, then the wait of 2 s; next cycle at 2.5 s.
  const Sample samples[] = {{0.25f, false, true}, {1.0f, false, false}, {2.4f, false, false},
                            {2.75f, true, true},  {3.5f, true, false},  {5.25f, false, true}};
  for (const Sample& s : samples) {
    RunUntil(t0, s.at);
    SCOPED_TRACE(s.at);
    EXPECT_EQ(steady->enabled(), s.steadyOn);
    EXPECT_EQ(pulse->enabled(), s.pulseOn);
    EXPECT_EQ(flame->isPlaying(), !s.steadyOn);
  }
  cycle->DeActivate();
  EXPECT_FALSE(steady->enabled());
  EXPECT_FALSE(pulse->enabled());
  EXPECT_FALSE(flame->isPlaying());
  const float stoppedAt = engine::Time::time();
  RunUntil(stoppedAt, 3.0f);
  EXPECT_FALSE(steady->enabled()) << "no cycle runs after DeActivate";
}

// A current with the defaults and a base speed of 10: left 12.5, 15.625, then 15; right 2.5,
// then 5; leaving restores 10. With inverseDirection the fast way is right.
TEST_F(HazardsTest, SpeedZoneStepsTheRunSpeedTowardsItsTargetsAndRestoresItOnExit) {
  struct Case {
    bool inverse;
    float steer;
    std::vector<float> speeds;
  };
  const Case cases[] = {{false, -1.0f, {12.5f, 15.625f, 15.0f}},
                        {false, 1.0f, {2.5f, 5.0f}},
                        {true, 1.0f, {12.5f, 15.625f, 15.0f}},
                        {true, -1.0f, {2.5f, 5.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "inverse " << c.inverse << " steer " << c.steer);
    if (&c != &cases[0]) Restart();
    SpawnDog({-20, 0.05f, 0});
    dog->velocity = 10.0f;
    engine::GameObject* zoneObject = Zone("Current", -4, 4, 0, 2);
    auto* current = zoneObject->AddComponent<ChangeSpeedOverTime>();
    current->inverseDirection = c.inverse;
    Step(3);
    Steer(c.steer);
    Step(2);  // facing the way to go
    Steer(0.0f);
    MoveDog({0, 0.05f, 0});
    std::vector<float> seen;
    for (int i = 0; i < 30 && seen.size() < c.speeds.size() + 1; ++i) {
      Step();
      if (dog->velocity != (seen.empty() ? 10.0f : seen.back())) seen.push_back(dog->velocity);
    }
    ASSERT_GE(seen.size(), c.speeds.size());
    seen.resize(c.speeds.size());
    for (std::size_t k = 0; k < seen.size(); ++k) EXPECT_FLOAT_EQ(seen[k], c.speeds[k]);
    EXPECT_EQ(dog->GetVelocityModifier(), static_cast<int>(current->GetInstanceID()));

    MoveDog({-20, 0.05f, 0});
    Step(2);
    EXPECT_FLOAT_EQ(dog->velocity, 10.0f);
    EXPECT_EQ(dog->GetVelocityModifier(), -1);
  }
}

// A falling rock: with useMinMagnitude a slow touch does nothing; a hard hit knocks the dog
// out, and with mustDisappear the rock blinks for a few frames and is gone.
TEST_F(HazardsTest, FallingAttackKnocksOutOnAHardHitOnly) {
  struct Case {
    float dropHeight;
    bool knocksOut;
  };
  const Case cases[] = {{0.05f, false}, {3.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dropHeight);
    if (&c != &cases[0]) Restart();
    SpawnDog({0, 0.05f, 0});
    Step(5);
    const float head = dog->transform().position().y + 1.2f;  // above the dog's body
    engine::GameObject* rock = Crate("Rock", {0, head + c.dropHeight, 0}, 0.5f);
    rock->set_layer(Layers::kEnemy);
    auto* attack = rock->AddComponent<FallingAttack>();
    attack->layerToAttack = Layers::Mask(Layers::kPlayer);
    attack->useMinMagnitude = true;
    attack->minMagnitude = 3.0f;
    attack->mustDisappear = true;
    engine::Ref<engine::GameObject> rockRef(rock);
    Step(40);
    EXPECT_EQ(knockable->isImmune(), c.knocksOut);
    EXPECT_EQ(Count(EventLevel::EnergyDown), c.knocksOut ? 1 : 0);
    EXPECT_EQ(static_cast<bool>(rockRef), !c.knocksOut);
  }
}

TEST_F(HazardsTest, BitingTriggerCostsStaminaOnContact) {
  SpawnDog({0, 0.05f, 0});
  engine::GameObject* jaws = Zone("Jaws", 3, 4, 0, 2, Layers::kEnemy);
  auto* attack = jaws->AddComponent<FallingAttack>();
  attack->useTrigger = true;
  attack->damageType = DamageType::Stamina;
  attack->layerToAttack = Layers::Mask(Layers::kPlayer);
  Step(3);
  MoveDog({3.5f, 0.05f, 0});
  Step(3);
  EXPECT_EQ(Count(EventLevel::StaminaDownBark), 1);
  EXPECT_FALSE(knockable->isImmune());
}

// A slippery platform: no grip on its sides, grip while the dog stands on top.
TEST_F(HazardsTest, SlipperyPlatformGripsOnlyWhileTheDogStandsOnTop) {
  engine::GameObject* platform = Block("Slippery", 4, 8, 1.0f, Layers::kGround, 1.0f);
  auto* friction = platform->AddComponent<DetectFriction>();
  friction->defaultMaterial.dynamicFriction = 0.6f;
  auto* box = platform->GetComponent<engine::Collider>();
  Step();
  EXPECT_EQ(box->material(), friction->zeroFrictionMaterial);
  SpawnDog({6, 1.6f, 0});
  ASSERT_TRUE(StepUntil([&] { return box->material() == friction->defaultMaterial; }, 60));
  MoveDog({0, 0.05f, 0});
  Step(3);
  EXPECT_EQ(box->material(), friction->zeroFrictionMaterial);
}

TEST_F(HazardsTest, WallDisabledWhileTouchedReleasesTheDogsSideContact) {
  SpawnDog({0, 0.05f, 0});
  engine::GameObject* wall = Block("Wall", 1.0f, 1.5f, 3.0f, Layers::kGround, 3.0f);
  auto* behaviour = wall->AddComponent<WallBehaviour>();
  Step(3);
  dog->collidingPlatformOnSide = true;
  behaviour->SetCollisionStatus(true);
  wall->SetActive(false);
  EXPECT_FALSE(dog->collidingPlatformOnSide);

  auto* other = Block("Other", 10, 11, 3.0f)->AddComponent<WallBehaviour>();
  dog->collidingPlatformOnSide = true;
  other->gameObject().SetActive(false);  // never touched: the flag stays
  EXPECT_TRUE(dog->collidingPlatformOnSide);
}

TEST_F(HazardsTest, HardLandingSplashesUnderTheLanderAndCostsStamina) {
  struct Case {
    float dropHeight;
    bool splashes;
  };
  const Case cases[] = {{0.3f, false}, {4.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dropHeight);
    if (&c != &cases[0]) Restart();
    engine::GameObject* mud = Block("Mud", 4, 8, 0.5f, Layers::kGround, 0.5f);
    auto* ground = mud->AddComponent<StrongGroundCollision>();
    ground->magnitudeThreshold = 5.0f;
    engine::GameObject* splash = engine::GameObject::Create("Splash");
    splash->transform().set_position({0, 0.4f, 0});
    auto* particles = splash->AddComponent<engine::ParticleSystem>();
    particles->playOnAwake = false;
    particles->Stop(true);  // it started when it was added
    ground->collisionEffect = splash;
    SpawnDog({6.5f, 0.55f + c.dropHeight, 0});
    Step(60);
    EXPECT_EQ(particles->isPlaying(), c.splashes);
    EXPECT_EQ(Count(EventLevel::StaminaDownWater), c.splashes ? 1 : 0);
    if (c.splashes) {
      EXPECT_NEAR(splash->transform().position().x, 6.5f, 0.1f);
      EXPECT_FLOAT_EQ(splash->transform().position().y, 0.4f);
    }
  }
}

}  // namespace
}  // namespace zg::testing

namespace zg::testing {
namespace {

// The course segment as a designer places it: each piece works from its template's own
// settings, with the real dog.
TEST_F(HazardsTest, CourseSegmentPiecesWorkFromTheirTemplates) {
  engine::GameObject* course = engine::Instantiate(engine::TemplateRef{"Course_Hazards"}, {0, 0, 0},
                                                   engine::IdentityRotation());
  ASSERT_NE(course, nullptr);
  SpawnDog({2, 0.05f, 0});
  Step(5);
  const engine::Vector3 start = dog->transform().position();

  MoveDog({13, 0.05f, 0});  // the water
  Step(5);
  EXPECT_EQ(Count(EventLevel::StaminaDownWater), 1);
  EXPECT_TRUE(skills->isInWater);

  MoveDog({20, 0.05f, 0});  // the healing spot
  Step(3);
  EXPECT_FALSE(skills->isInWater);
  EXPECT_EQ(Count(EventLevel::EnergyUp), 1);

  engine::Transform* gate = course->transform().Find("Gate");
  ASSERT_NE(gate, nullptr);
  const float gateY = gate->position().y;
  MoveDog({102, 0.05f, 0});  // both puzzle switches
  Step(3);
  MoveDog({106, 0.05f, 0});
  Step(60);
  EXPECT_GT(gate->position().y, gateY + 1.0f) << "the solved puzzle lifts the gate";

  MoveDog({88, 0.05f, 0});  // the snap trap bites within its cycle
  ASSERT_TRUE(StepUntil([&] { return knockable->isImmune(); }, 120));

  MoveDog({80, -1.0f, 0});  // into the pit
  ASSERT_TRUE(StepUntil([&] { return dog->transform().position().x < 10.0f; }, 60));
  EXPECT_NEAR(dog->transform().position().x, start.x, 0.3f);
}

// Every falling stone of the story levels waits high enough over its path for the dog to jump
// under it: at the top of the real dog's full jump its head stays below the resting stone. A
// stone hung lower meets any jump taken near it, also one taken after the dog has passed the
// stone's release zone, and the falling stone takes a heart.
TEST_F(HazardsTest, StoryLevelStonesHangAboveTheDogsFullJump) {
  SpawnDog({0, 0.05f, 0});
  Step(10);
  const float feet = dog->transform().position().y;
  float highest = feet;
  engine::Input::state().SetButton("Jump", true);
  for (int i = 0; i < 45; ++i) {
    Step();
    highest = std::max(highest, dog->transform().position().y);
  }
  engine::Input::state().SetButton("Jump", false);
  const auto* body = DogPart<engine::CapsuleCollider>();
  ASSERT_NE(body, nullptr);
  const float jumpTop = highest - feet + body->center().y + body->radius();
  ASSERT_GT(jumpTop, 2.0f) << "a full jump";

  engine::GameObject* piece = engine::Instantiate(engine::TemplateRef{"FallingRock"}, {0, 0, 0},
                                                  engine::IdentityRotation());
  ASSERT_NE(piece, nullptr);
  const engine::Transform* rock = piece->transform().Find("Rock");
  ASSERT_NE(rock, nullptr);
  const auto* ball = rock->gameObject().GetComponent<engine::SphereCollider>();
  ASSERT_NE(ball, nullptr);
  const engine::Vector3 hanging = rock->position();

  int stones = 0;
  for (const std::string& name : engine::Assets::SceneFileNames()) {
    std::string error;
    const std::optional<engine::Json> scene =
        engine::Assets::ReadJsonFile(engine::Assets::SceneFile(name), error);
    ASSERT_TRUE(scene.has_value()) << error;
    const engine::Json& objects = scene->value("objects", engine::Json::array());
    for (const engine::Json& object : objects) {
      if (object.value("template", "") != "FallingRock") continue;
      const engine::Json at = object.value("position", engine::Json::object());
      const float x = at.value("x", 0.0f) + hanging.x;
      const float y = at.value("y", 0.0f) + hanging.y;
      // The path under the stone: the highest ground piece that spans it.
      std::optional<float> path;
      for (const engine::Json& other : objects) {
        if (!other.contains("ground")) continue;
        const engine::Json& ground = other["ground"];
        if (ground.value("from", 0.0f) <= x && x <= ground.value("to", 0.0f)) {
          path = std::max(path.value_or(-1e9f), ground.value("top", 0.0f));
        }
      }
      if (!path) continue;  // over a pit or a piece of its own: no path to jump from
      ++stones;
      EXPECT_GT(y - ball->radius() - *path, jumpTop)
          << name << ": '" << object.value("name", "") << "' at x " << x << " hangs " << y - *path
          << " over its path, within the dog's jump";
    }
  }
  EXPECT_GT(stones, 0) << "the story levels have falling stones over their paths";
  engine::Destroy(*piece);
}

}  // namespace
}  // namespace zg::testing

// Barkable objects and knockable enemies driven through the engine loop: a bark is a trigger on
// the Bark layer switched on for a frame next to the object, as the dog's bark collider is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/barkable_behaviours.h"
#include "enemies/knockable_enemy.h"
#include "enemies/level_fixture.h"
#include "environment/movable/movable_rotation.h"
#include "pieces/on_off_trigger_animation.h"
#include "pieces/trigger_parent.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/rendering/particles.h"
#include "shell/bird_sfx.h"

namespace zg::testing {

// Stand-ins for the kinds of other areas that a barkable reaches by name.
class TestAttackCycle : public engine::Component, public _02_Scripts::Enemies::IAttackCycle {
 public:
  std::vector<std::string> calls;
  void Activate() override { calls.emplace_back("Activate"); }
  void DeActivate() override { calls.emplace_back("DeActivate"); }
  template <class F>
  static void Reflect(F& f) {
    f.Method("Activate", &TestAttackCycle::Activate);
    f.Method("DeActivate", &TestAttackCycle::DeActivate);
  }
};
ZG_REGISTER_COMPONENT(TestAttackCycle);

namespace {

using namespace _02_Scripts::Enemies::BarkBehaviour;  // NOLINT(google-build-using-namespace)
using _02_Scripts::Environment::MovableObjects::MovableRotation;
using _02_Scripts::EventDriven::TriggerParent;
using _02_Scripts::EventDriven::OnOffTriggerEvent::OnOffTriggerAnimation;
using _02_Scripts::General::DetectionType;
using _02_Scripts::General::EnemyType;
using _02_Scripts::General::EventTriggerType;
using engine::GameObject;
using engine::Vector3;

class BarkableTest : public LevelPieceTest {
 protected:
  void SetUp() override {
    LevelPieceTest::SetUp();
    AddChannels({"BarkToDropTrunkRope", "BarkToDropTrunkLateralFall", "BirdScream"});
    bark = GameObject::Create("Bark");
    bark->set_layer(Layers::kBark);
    bark->transform().set_position({0, 0, 0});
    bark->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
    auto* trigger = bark->AddComponent<engine::SphereCollider>();
    trigger->set_radius(0.5f);
    trigger->set_isTrigger(true);
    bark->SetActive(false);
  }

  // One bark: the bark trigger is on for two frames, then off again.
  void Bark() {
    bark->SetActive(true);
    Step(2);
    bark->SetActive(false);
    Step(1);
  }

  // A barkable of kind T with its trigger at the origin, where the bark happens.
  template <class T>
  T* MakeBarkable(const std::string& name) {
    auto* go = GameObject::Create(name);
    go->set_layer(Layers::kEnemy);
    auto* trigger = go->AddComponent<engine::BoxCollider>();
    trigger->set_size({2, 2, 2});
    trigger->set_isTrigger(true);
    auto* b = go->AddComponent<T>();
    b->layerToConsider = Layers::Mask(Layers::kBark);
    return b;
  }

  // An alert sign: a zone around x = 0 where the dog makes the mark show, with the real
  // controller of the sign template.
  OnOffTriggerAnimation* MakeAlertSign() {
    auto* sign = GameObject::Create("Alert sign");
    sign->set_layer(Layers::kTrigger);
    auto* zone = sign->AddComponent<engine::BoxCollider>();
    zone->set_size({6, 4, 2});
    zone->set_isTrigger(true);
    auto* animator = sign->AddComponent<engine::Animator>();
    animator->controller = engine::AnimatorController::Load("AlertSign");
    auto* onOff = sign->AddComponent<OnOffTriggerAnimation>();
    onOff->animator = animator;
    return onOff;
  }
  static bool Alert(OnOffTriggerAnimation* sign) { return sign->animator->GetBool("alert"); }

  // A carnivorous enemy with everything a knock-out touches.
  KnockableEnemy* MakeEnemy(float timeStopped) {
    auto* go = GameObject::Create("Enemy");
    go->transform().set_position({5, 0, 0});
    auto* enemy = go->AddComponent<KnockableEnemy>();
    enemy->timeStopped = timeStopped;
    auto* bite = go->AddComponent<engine::BoxCollider>();
    auto* asleep = go->AddComponent<engine::BoxCollider>();
    asleep->set_enabled(false);
    enemy->awakeColliders = {bite};
    enemy->asleepColliders = {asleep};
    auto* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    enemy->hitClip = LongClip("hit");
    enemy->reviveClip = LongClip("revive");
    auto* stars = GameObject::Create("Stars");
    stars->transform().SetParent(&go->transform(), false);
    stars->AddComponent<engine::ParticleSystem>();
    stars->SetActive(false);
    enemy->knockedOutStars = stars;
    auto* dust = go->AddComponent<engine::ParticleSystem>();
    dust->playOnAwake = false;
    enemy->knockedOutParticles = {dust};
    enemy->intermittentScript = go->AddComponent<TestAttackCycle>();
    return enemy;
  }
  static float StarsGravity(KnockableEnemy* e) {
    return e->knockedOutStars->GetComponent<engine::ParticleSystem>()->gravityModifier;
  }
  static TestAttackCycle* Cycle(KnockableEnemy* e) { return e->GetComponent<TestAttackCycle>(); }

  GameObject* bark = nullptr;
};

// ---------------------------------------------------------------------------------------------
// What counts as a bark.

TEST_F(BarkableTest, OnlyCollidersOnTheBarkLayersReact) {
  struct Case {
    int layer;
    bool reacts;
  };
  for (const Case& c : {Case{Layers::kBark, true}, Case{Layers::kPlayer, false},
                        Case{Layers::kDefault, false}, Case{Layers::kEnemy, false}}) {
    SCOPED_TRACE(c.layer);
    KnockableEnemy* enemy = MakeEnemy(0.0f);
    auto* barkable = MakeBarkable<KnockableEnemyBarkableBehaviour>("Barkable");
    barkable->KnockOutScript = enemy;
    Step(1);
    bark->set_layer(c.layer);
    Bark();
    EXPECT_EQ(enemy->isKnockedOut(), c.reacts);
    engine::Destroy(&enemy->gameObject());
    engine::Destroy(&barkable->gameObject());
    Step(1);
  }
}

TEST_F(BarkableTest, TheDogsBodyNeverCountsAsABark) {
  KnockableEnemy* enemy = MakeEnemy(0.0f);
  MakeBarkable<KnockableEnemyBarkableBehaviour>("Barkable")->KnockOutScript = enemy;
  GameObject* dog = MakeDogStandIn({-5, 0, 0});
  Step(1);
  MoveTo(dog, {0, 0, 0});
  EXPECT_FALSE(enemy->isKnockedOut());
  Bark();
  EXPECT_TRUE(enemy->isKnockedOut());
}

// ---------------------------------------------------------------------------------------------
// Knockable enemies.

TEST_F(BarkableTest, KnockOutTimelineWithTheDefaults) {
  KnockableEnemy* enemy = MakeEnemy(2.0f);
  auto* barkable = MakeBarkable<KnockableEnemyBarkableBehaviour>("Barkable");
  barkable->KnockOutScript = enemy;
  auto* source = enemy->GetComponent<engine::AudioSource>();
  Step(1);
  Bark();  // three frames: 0.1 s into the knock-out
  EXPECT_TRUE(enemy->isKnockedOut());
  EXPECT_FALSE(enemy->awakeColliders[0]->enabled());
  EXPECT_TRUE(enemy->asleepColliders[0]->enabled());
  EXPECT_TRUE(enemy->knockedOutStars->activeSelf());
  EXPECT_FLOAT_EQ(StarsGravity(enemy), -0.1f) << "the stars float";
  EXPECT_TRUE(enemy->knockedOutParticles[0]->isPlaying());
  EXPECT_EQ(source->clip, enemy->hitClip);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(Cycle(enemy)->calls, std::vector<std::string>{"DeActivate"});

  StepSeconds(1.3f);  // 1.4 s
  EXPECT_FLOAT_EQ(StarsGravity(enemy), -0.1f);
  StepSeconds(0.2f);  // 1.6 s
  EXPECT_FLOAT_EQ(StarsGravity(enemy), 1.0f) << "the stars fall at 1.5 s";
  EXPECT_TRUE(enemy->isKnockedOut());
  StepSeconds(0.3f);  // 1.9 s
  EXPECT_TRUE(enemy->isKnockedOut());
  StepSeconds(0.2f);  // 2.1 s
  EXPECT_FALSE(enemy->isKnockedOut()) << "revived at 2 s";
  EXPECT_TRUE(enemy->awakeColliders[0]->enabled());
  EXPECT_FALSE(enemy->asleepColliders[0]->enabled());
  EXPECT_FALSE(enemy->knockedOutStars->activeSelf());
  EXPECT_FLOAT_EQ(StarsGravity(enemy), -0.1f);
  EXPECT_FALSE(enemy->knockedOutParticles[0]->isEmitting());
  EXPECT_EQ(source->clip, enemy->reviveClip);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(Cycle(enemy)->calls, (std::vector<std::string>{"DeActivate", "Activate"}))
      << "the attack cycle restarts";
}

TEST_F(BarkableTest, TimeStoppedZeroKnocksOutForGood) {
  KnockableEnemy* enemy = MakeEnemy(0.0f);
  Step(1);
  enemy->KnockOut();
  StepSeconds(5.0f);
  EXPECT_TRUE(enemy->isKnockedOut());
  EXPECT_FLOAT_EQ(StarsGravity(enemy), -0.1f) << "the stars never fall";
  EXPECT_EQ(enemy->GetComponent<engine::AudioSource>()->clip, enemy->hitClip)
      << "the revive clip never plays";
  EXPECT_EQ(Cycle(enemy)->calls, std::vector<std::string>{"DeActivate"});
}

TEST_F(BarkableTest, ASecondKnockOutSchedulesItsOwnRevival) {
  KnockableEnemy* enemy = MakeEnemy(2.0f);
  auto* source = enemy->GetComponent<engine::AudioSource>();
  Step(1);
  enemy->KnockOut();
  StepSeconds(1.0f);
  enemy->KnockOut();
  StepSeconds(1.1f);  // 2.1 s after the first
  EXPECT_FALSE(enemy->isKnockedOut()) << "the first revival is not cancelled";
  source->Stop();
  StepSeconds(1.0f);  // 3.1 s
  EXPECT_FALSE(enemy->isKnockedOut());
  EXPECT_TRUE(source->isPlaying()) << "the second revival plays its clip again";
  EXPECT_EQ(Cycle(enemy)->calls,
            (std::vector<std::string>{"DeActivate", "DeActivate", "Activate", "Activate"}));
}

TEST_F(BarkableTest, DeactivatedWhileKnockedOutNeverRevives) {
  KnockableEnemy* enemy = MakeEnemy(2.0f);
  Step(1);
  enemy->KnockOut();
  Step(3);
  enemy->gameObject().SetActive(false);
  StepSeconds(0.5f);
  enemy->gameObject().SetActive(true);
  StepSeconds(2.5f);
  EXPECT_TRUE(enemy->isKnockedOut());
}

TEST_F(BarkableTest, MovingEnemyStopsAndGoesOn) {
  auto* go = GameObject::Create("Roller");
  auto* enemy = go->AddComponent<KnockableEnemy>();
  enemy->type = EnemyType::Moving;
  auto* mover = go->AddComponent<MovableRotation>();
  mover->velocity = {0, 0, 90};
  enemy->movingEnemyScript = mover;
  auto* bite = go->AddComponent<engine::BoxCollider>();
  enemy->awakeColliders = {bite};
  Step(1);
  enemy->KnockOut();
  EXPECT_TRUE(mover->stopped);
  EXPECT_TRUE(bite->enabled()) << "a moving enemy keeps its colliders";
  const auto still = go->transform().rotation();
  StepSeconds(1.0f);
  EXPECT_EQ(go->transform().rotation(), still);
  StepSeconds(1.1f);
  EXPECT_FALSE(mover->stopped);
}

TEST_F(BarkableTest, EnemyWithoutOptionalPartsStillKnocksOutAndRevives) {
  auto* enemy = GameObject::Create("Bare enemy")->AddComponent<KnockableEnemy>();
  enemy->knockedOutStars = GameObject::Create("Stars without particles");
  Step(1);
  enemy->KnockOut();
  StepSeconds(2.1f);
  EXPECT_FALSE(enemy->isKnockedOut());
}

// ---------------------------------------------------------------------------------------------
// Knock-outs by contact.

struct ContactCase {
  DetectionType detection;
  EventTriggerType trigger;
  bool fallingBoxIsTrigger;
  bool onEnter;  // expected knock-out on the contact beginning
  bool onExit;   // expected knock-out on the contact ending
};

class KnockOutOnEventTest : public BarkableTest,
                            public ::testing::WithParamInterface<ContactCase> {};

TEST_P(KnockOutOnEventTest, FiresOnlyForItsMomentAndKind) {
  const ContactCase& c = GetParam();
  auto* target = GameObject::Create("Target");
  target->AddComponent<engine::BoxCollider>()->set_size({2, 1, 2});
  auto* enemy = MakeEnemy(0.0f);
  auto* ko = target->AddComponent<KnockOutOnEvent>();
  ko->KOScript = enemy;
  ko->detectionType = c.detection;
  ko->triggerType = c.trigger;
  ko->tagsToConsider = {"Crate"};
  auto* crate = GameObject::Create("Crate");
  crate->set_tag("Crate");
  crate->transform().set_position({0, 3, 0});
  auto* body = crate->AddComponent<engine::Rigidbody>();
  body->set_isKinematic(true);
  auto* box = crate->AddComponent<engine::BoxCollider>();
  box->set_isTrigger(c.fallingBoxIsTrigger);
  Step(1);
  // A dynamic crate dropped on the target: the contact begins, then it is lifted away.
  body->set_isKinematic(false);
  crate->transform().set_position({0, 1.0f, 0});
  StepSeconds(0.3f);
  EXPECT_EQ(enemy->isKnockedOut(), c.onEnter) << "on enter";
  body->set_isKinematic(true);
  crate->transform().set_position({0, 5, 0});
  StepSeconds(0.2f);
  EXPECT_EQ(enemy->isKnockedOut(), c.onEnter || c.onExit) << "on exit";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KnockOutOnEventTest,
    ::testing::Values(
        ContactCase{DetectionType::OnEnter, EventTriggerType::Trigger, true, true, false},
        ContactCase{DetectionType::OnEnter, EventTriggerType::Collision, false, true, false},
        ContactCase{DetectionType::OnExit, EventTriggerType::Trigger, true, false, true},
        ContactCase{DetectionType::OnExit, EventTriggerType::Collision, false, false, true},
        ContactCase{DetectionType::OnEnter, EventTriggerType::Trigger, false, false, false},
        ContactCase{DetectionType::OnEnter, EventTriggerType::Collision, true, false, false},
        ContactCase{DetectionType::OnStay, EventTriggerType::Trigger, true, false, false},
        ContactCase{DetectionType::OnEnterAndExit, EventTriggerType::Collision, false, false,
                    false},
        ContactCase{DetectionType::OnEnter, EventTriggerType::Enabling, true, false, false}));

TEST_F(BarkableTest, KnockOutOnEventIgnoresOtherTagsAndAnEmptyList) {
  for (const std::vector<std::string>& tags :
       {std::vector<std::string>{"Rock"}, std::vector<std::string>{}}) {
    auto* target = GameObject::Create("Target");
    target->AddComponent<engine::BoxCollider>()->set_isTrigger(true);
    auto* enemy = MakeEnemy(0.0f);
    auto* ko = target->AddComponent<KnockOutOnEvent>();
    ko->KOScript = enemy;
    ko->triggerType = EventTriggerType::Trigger;
    ko->tagsToConsider = tags;
    GameObject* dog = MakeDogStandIn({0, 5, 0});
    dog->set_tag("Crate");
    Step(1);
    MoveTo(dog, {0, 0, 0});
    EXPECT_FALSE(enemy->isKnockedOut());
    engine::Destroy(target);
    engine::Destroy(dog);
    Step(1);
  }
}

// ---------------------------------------------------------------------------------------------
// Alert signs.

TEST_F(BarkableTest, BarkSwitchesTheAlertSignOffForGood) {
  for (const bool cancelAlert : {true, false}) {
    SCOPED_TRACE(cancelAlert);
    OnOffTriggerAnimation* sign = MakeAlertSign();
    auto* barkable = MakeBarkable<KnockableEnemyBarkableBehaviour>("Barkable");
    barkable->actionAlertObjects = {&sign->gameObject()};
    barkable->cancelAlert = cancelAlert;
    GameObject* dog = MakeDogStandIn({-10, 0, 0});
    Step(1);
    MoveTo(dog, {-1, 0, 0});
    EXPECT_TRUE(Alert(sign)) << "shows while the dog is near";
    Bark();
    EXPECT_TRUE(Alert(sign)) << "stays on until the dog leaves";
    MoveTo(dog, {-10, 0, 0});
    EXPECT_FALSE(Alert(sign));
    MoveTo(dog, {-1, 0, 0});
    EXPECT_EQ(Alert(sign), !cancelAlert) << "a cancelled sign never comes back";
    engine::Destroy(&sign->gameObject());
    engine::Destroy(&barkable->gameObject());
    engine::Destroy(dog);
    Step(1);
  }
}

// ---------------------------------------------------------------------------------------------
// Falling trunks.

TEST_F(BarkableTest, TrunkRopesAreCutOnceWithTheirSounds) {
  auto* trunk = MakeBarkable<FallingTrunkBarkableBehaviour>("Trunk");
  trunk->hasRopeEffect = true;
  trunk->hasFallEffect = true;
  for (int i = 0; i < 3; ++i) {
    auto* rope = GameObject::Create("Rope " + std::to_string(i));
    trunk->toDisable.emplace_back(rope);
    if (i == 2) rope->SetActive(false);  // already cut
  }
  auto* part = GameObject::Create("Trunk part");
  part->transform().set_position({0, 5, 0});
  auto* body = part->AddComponent<engine::Rigidbody>();
  body->set_isKinematic(true);
  part->AddComponent<engine::BoxCollider>()->set_size({0.5f, 3, 0.5f});
  trunk->toUnKinematic = {body};
  Step(1);

  Bark();
  for (const auto& rope : trunk->toDisable) EXPECT_FALSE(rope->activeSelf());
  EXPECT_TRUE(Played("BarkToDropTrunkRope"));
  EXPECT_FALSE(Played("BarkToDropTrunkLateralFall")) << "the fall sounds after 0.5 s";
  EXPECT_FALSE(body->isKinematic());
  StepSeconds(0.5f);
  EXPECT_TRUE(Played("BarkToDropTrunkLateralFall"));
  EXPECT_LT(part->transform().position().y, 4.5f) << "the trunk falls";

  SilenceChannels();
  Bark();
  StepSeconds(0.7f);
  EXPECT_FALSE(Played("BarkToDropTrunkRope")) << "no rope left to cut";
  EXPECT_FALSE(Played("BarkToDropTrunkLateralFall"));
}

// ---------------------------------------------------------------------------------------------
// Animals that walk away.

TEST_F(BarkableTest, WalkAwayNeedsItsAnimator) {
  for (const bool withAnimator : {false, true}) {
    SCOPED_TRACE(withAnimator);
    OnOffTriggerAnimation* sign = MakeAlertSign();
    auto* animal = MakeBarkable<WalkAwayBarkableBehaviour>("Animal");
    animal->actionAlertObjects = {&sign->gameObject()};
    auto* body = animal->gameObject().AddComponent<engine::BoxCollider>();
    animal->collidersToDisable = {body};
    if (withAnimator) {
      auto* animator = animal->gameObject().AddComponent<engine::Animator>();
      animator->controller = engine::AnimatorController::Load("WalkAway");
      animal->animator = animator;
      animal->animatorVariables = {{"walkAway", true}};
    }
    Step(1);
    Bark();
    EXPECT_EQ(body->enabled(), !withAnimator);
    EXPECT_EQ(sign->activate, !withAnimator) << "without an animator the sign is kept";
    if (withAnimator) {
      EXPECT_TRUE(animal->animator->GetBool("walkAway"));
    }
    engine::Destroy(&sign->gameObject());
    engine::Destroy(&animal->gameObject());
    Step(1);
  }
}

// ---------------------------------------------------------------------------------------------
// Moving platforms.

struct PlatformCase {
  const char* name;
  bool stopMovement;
  bool startsStopped;
  bool triggersParent;
  bool dogOnPlatform;
  bool stoppedAfter;
};

class MovingObjectBarkTest : public BarkableTest,
                             public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(MovingObjectBarkTest, StartsOrStops) {
  const PlatformCase& c = GetParam();
  GameObject* dog = MakeDogStandIn({c.dogOnPlatform ? 3.0f : -10.0f, 1.0f, 0});
  auto* platform = GameObject::Create("Platform");
  platform->transform().set_position({3, 0, 0});
  platform->set_layer(Layers::kPlatform);
  platform->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
  auto* top = platform->AddComponent<engine::BoxCollider>();
  top->set_size({3, 3, 2});
  top->set_isTrigger(true);
  auto* carrier = platform->AddComponent<TriggerParent>();
  auto* mover = platform->AddComponent<MovableRotation>();
  mover->velocity = {0, 0, 0};
  mover->stopped = c.startsStopped;
  auto* barkable = MakeBarkable<MovingObjectBarkableBehaviour>("Switch");
  barkable->stopMovement = c.stopMovement;
  barkable->triggersParent = c.triggersParent;
  barkable->movingObjectScript = mover;
  barkable->parentScript = carrier;
  Step(3);
  ASSERT_EQ(carrier->isChildOn, c.dogOnPlatform);
  Bark();
  EXPECT_EQ(mover->stopped, c.stoppedAfter);
  EXPECT_EQ(dog->transform().parent() == &platform->transform(), c.dogOnPlatform)
      << "the dog rides the platform it stands on";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MovingObjectBarkTest,
    ::testing::Values(PlatformCase{"StopHalts", true, false, true, false, true},
                      PlatformCase{"StopOnStoppedKeepsIt", true, true, true, true, true},
                      PlatformCase{"StartWithoutCarrying", false, true, false, false, false},
                      PlatformCase{"StartNeedsTheDogOnIt", false, true, true, false, true},
                      PlatformCase{"StartWithTheDogOnIt", false, true, true, true, false},
                      PlatformCase{"StartOnMovingChangesNothing", false, false, true, true, false}),
    [](const ::testing::TestParamInfo<PlatformCase>& param) {
      return std::string(param.param.name);
    });

// ---------------------------------------------------------------------------------------------
// Birds.

TEST_F(BarkableTest, BarkedBirdScreamsAtOnceAndLeavesAfterTheWait) {
  auto* bird = MakeBarkable<BirdBarkableBehaviour>("Bird");
  bird->soundEffects = bird->gameObject().AddComponent<BirdSFX>();
  auto* flight = bird->gameObject().AddComponent<_02_Scripts::Enemies::RageBirdBehaviour>();
  bird->rageBirdBehaviour = flight;
  auto* animator = bird->gameObject().AddComponent<engine::Animator>();
  animator->controller = engine::AnimatorController::Load("WalkAway");
  bird->animator = animator;
  bird->animatorVariables = {{"walkAway", true}};
  OnOffTriggerAnimation* sign = MakeAlertSign();
  bird->actionAlertObjects = {&sign->gameObject()};
  Step(1);
  Bark();
  EXPECT_TRUE(Played("BirdScream"));
  EXPECT_TRUE(animator->GetBool("walkAway"));
  EXPECT_FALSE(sign->activate) << "the alert goes at once, not after the wait";
  EXPECT_FALSE(flight->triggered);
  StepSeconds(0.8f);
  EXPECT_FALSE(flight->triggered);
  StepSeconds(0.2f);
  EXPECT_TRUE(flight->triggered) << "leaves timeToWait (1 s) after the bark";
}

TEST_F(BarkableTest, BirdWithoutItsSoundsIsAConfigurationError) {
  engine::LogCapture log;
  auto* bird = MakeBarkable<BirdBarkableBehaviour>("Bird");
  auto* flight = bird->gameObject().AddComponent<_02_Scripts::Enemies::RageBirdBehaviour>();
  bird->rageBirdBehaviour = flight;
  bird->animator = bird->gameObject().AddComponent<engine::Animator>();
  Step(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Sound Effects (the bird's BirdSFX) must be set "
                           "(BirdBarkableBehaviour on 'Bird')"));
  EXPECT_TRUE(bird->stoppedByError());
  Bark();
  StepSeconds(1.5f);
  EXPECT_FALSE(flight->triggered);
}

}  // namespace
}  // namespace zg::testing

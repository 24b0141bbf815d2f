// Triggers, their actions and the on/off zones, driven through real frames and contacts with
// the dog of the game's template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "environment/coordinated_platforms_manager.h"
#include "environment/helpers/puzzle_manager.h"
#include "environment/movable/movable_to_point.h"
#include "environment/triggers/abs_triggered_action.h"
#include "environment/triggers/movable_triggered_action.h"
#include "environment/triggers/on_off_change_camera_target.h"
#include "environment/triggers/puzzle_triggered_action.h"
#include "environment/triggers/trigger_action_on_event.h"
#include "environment/triggers/triggered_actions.h"
#include "environment/weight_manager.h"
#include "hazards_fixture.h"
#include "pieces/on_off_trigger_animation.h"
#include "platform/animation/animator.h"
#include "platform/core/component_registry.h"
#include "platform/rendering/particles.h"
#include "player/activate_action.h"

namespace zg::testing {
namespace {

using _02_Scripts::Environment::WeightManager;
using _02_Scripts::Environment::MovableObjects::MovableToPoint;
using namespace _02_Scripts::Environment::TriggeredAction;
using _02_Scripts::EventDriven::OnOffTriggerEvent::CameraManagerActions;
using _02_Scripts::EventDriven::OnOffTriggerEvent::OnOffChangeCameraTarget;
using _02_Scripts::EventDriven::OnOffTriggerEvent::OnOffTriggerAnimation;
using _02_Scripts::General::DetectionType;
using _02_Scripts::General::EventTriggerType;
using _02_Scripts::General::PlayerActionType;

// An action that remembers when it acted.
class ProbeAction : public AbsTriggeredAction {
 public:
  std::vector<float> actedAt;

 protected:
  void ExecuteAction() override { actedAt.push_back(engine::Time::time()); }
};

// Stands in for the level's camera-target piece: records what the camera zone asks of it.
class ProbeCameraTarget : public engine::Component, public _02_Scripts::Camera::ICameraTarget {
 public:
  std::vector<std::string> calls;
  void AddTarget() override { calls.emplace_back("add"); }
  void RemoveTarget() override { calls.emplace_back("remove"); }
  void NotifyPlayerOn(bool /*value*/) override {}
  template <class F>
  static void Reflect(F& /*f*/) {}
};
ZG_REGISTER_COMPONENT_AS(ProbeCameraTarget, "TestProbeCameraTarget");

class TriggersTest : public HazardLevelTest {
 protected:
  // A zone at x 3..5 with a trigger and a probe action on it.
  TriggerActionOnEvent* MakeTrigger(ProbeAction** probe) {
    zone = Zone("Trigger", 3, 5, 0, 2);
    auto* trigger = zone->AddComponent<TriggerActionOnEvent>();
    *probe = zone->AddComponent<ProbeAction>();
    return trigger;
  }
  engine::GameObject* zone = nullptr;
};

// Who fires a trigger: without tags only the dog's own collider (or the collider set), with
// tags only objects carrying one of them.
TEST_F(TriggersTest, FiresOnlyForTheCollidersAndTagsItConsiders) {
  struct Case {
    const char* what;
    std::vector<std::string> tags;
    bool crateIsTheColliderToConsider;
    bool dogFires;
    bool crateFires;
  };
  const Case cases[] = {
      {"defaults: the dog's collider only", {}, false, true, false},
      {"a collider set: that collider only", {}, true, false, true},
      {"tags: objects with the tag only", {"Crate"}, false, false, true},
      {"tags: the dog's tag", {"Player"}, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (&c != &cases[0]) Restart();
    SpawnDog({0, 0.05f, 0});
    ProbeAction* probe = nullptr;
    TriggerActionOnEvent* trigger = MakeTrigger(&probe);
    trigger->tagsToConsider = c.tags;
    engine::GameObject* crate = Crate("Crate", {10, 0.02f, 0});
    crate->set_tag("Crate");
    if (c.crateIsTheColliderToConsider) {
      trigger->colliderToConsider = crate->GetComponent<engine::Collider>();
    }
    Step(5);
    ASSERT_TRUE(probe->actedAt.empty());

    MoveDog({4, 0.05f, 0});  // into the zone
    Step(3);
    EXPECT_EQ(!probe->actedAt.empty(), c.dogFires);
    const std::size_t afterDog = probe->actedAt.size();

    MoveDog({-5, 0.05f, 0});
    crate->transform().set_position({4, 0.45f, 0});  // a crate pushed into the zone
    Step(3);
    EXPECT_EQ(probe->actedAt.size() > afterDog, c.crateFires);
  }
}

// A dig spot: fires only on the physics step in which the dog, standing in the zone, is
// digging, and ends the spot's alert sign and dig offer.
TEST_F(TriggersTest, DigSpotFiresWhenTheDogDigsInItAndEndsItsAlertAndOffer) {
  struct Case {
    PlayerActionType required;
    const char* doing;  // the skill status the dog's clip reports
    bool fires;
  };
  const Case cases[] = {
      {PlayerActionType::Dig, "Dig.True", true},    {PlayerActionType::Dig, "Bark.True", false},
      {PlayerActionType::Bark, "Bark.True", true},  {PlayerActionType::Sniff, "Sniff.True", true},
      {PlayerActionType::Sniff, "Dig.True", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.doing);
    if (&c != &cases[0]) Restart();
    SpawnDog({4, 0.05f, 0});
    engine::GameObject* alert = Zone("Alert", 2, 6, 0, 2);
    auto* sign = alert->AddComponent<OnOffTriggerAnimation>();
    sign->animator = alert->AddComponent<engine::Animator>();
    auto* offer = alert->AddComponent<_02_Scripts::Player::ActivateAction>();
    ProbeAction* probe = nullptr;
    TriggerActionOnEvent* trigger = MakeTrigger(&probe);
    trigger->detectionType = DetectionType::OnStay;
    trigger->useAction = true;
    trigger->actionType = c.required;
    trigger->actionAlertObject = alert;

    Step(10);  // standing in it without doing anything
    EXPECT_TRUE(probe->actedAt.empty());
    EXPECT_TRUE(sign->activate);

    // The skill's button is held and its clip reports the effective phase.
    const std::string doing = c.doing;
    engine::Input::state().SetButton(doing.substr(0, doing.find('.')), true);
    Step();
    skills->SetSkillStatus(doing);
    Step(2);
    engine::Input::state().SetButton(doing.substr(0, doing.find('.')), false);
    EXPECT_EQ(!probe->actedAt.empty(), c.fires);
    EXPECT_EQ(sign->activate, !c.fires);
    EXPECT_EQ(offer->activate, !c.fires);
  }
}

// Arming an armed action changes nothing: it acts once, timeToWait after the first arming.
TEST_F(TriggersTest, ActionArmedTwiceWithinItsDelayActsOnceAfterTheFirstArming) {
  engine::GameObject* switchObject = engine::GameObject::Create("Switch");
  auto* trigger = switchObject->AddComponent<TriggerActionOnEvent>();
  trigger->triggerType = EventTriggerType::Enabling;
  trigger->detectionType = DetectionType::OnEnable;
  auto* probe = engine::GameObject::Create("Door")->AddComponent<ProbeAction>();
  probe->timeToWait = 2.0f;
  trigger->triggeredActions = {probe};
  Step(2);
  probe->actedAt.clear();  // the switch's own first enabling armed it already
  probe->execute = false;

  switchObject->SetActive(false);
  switchObject->SetActive(true);  // armed
  const float armedAt = engine::Time::time();
  RunUntil(armedAt, 0.5f);
  switchObject->SetActive(false);
  switchObject->SetActive(true);  // armed again, half a second later
  RunUntil(armedAt, 3.5f);

  ASSERT_EQ(probe->actedAt.size(), 1U);
  EXPECT_NEAR(probe->actedAt[0] - armedAt, 2.0f, 0.05f);
}

TEST_F(TriggersTest, BadDetectionAndSkillValuesAreLoggedAndFireNothing) {
  engine::LogCapture log;
  SpawnDog({4, 0.05f, 0});
  ProbeAction* probe = nullptr;
  TriggerActionOnEvent* trigger = MakeTrigger(&probe);
  trigger->PrepareExecution(EventTriggerType::Trigger, DetectionType::None, dog->dogCollider.get(),
                            nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "exeDetectionType"));

  trigger->useAction = true;
  trigger->actionType = static_cast<PlayerActionType>(7);
  Step(3);  // the dog's contact fires the trigger
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "actionType"));
  EXPECT_TRUE(probe->actedAt.empty());
}

// An empty action list takes every action on the trigger's object at the first firing; a
// solid-collision trigger fires on the dog landing on it.
TEST_F(TriggersTest, CollisionTriggerArmsEveryActionOnItsObject) {
  engine::GameObject* plate = Block("Plate", 3, 5, 0.2f, Layers::kGround, 0.2f);
  auto* trigger = plate->AddComponent<TriggerActionOnEvent>();
  trigger->triggerType = EventTriggerType::Collision;
  auto* first = plate->AddComponent<ProbeAction>();
  auto* second = plate->AddComponent<ProbeAction>();
  SpawnDog({4, 1.0f, 0});
  ASSERT_TRUE(StepUntil([&] { return !second->actedAt.empty(); }, 60));
  EXPECT_EQ(first->actedAt.size(), 1U);
  EXPECT_EQ(trigger->triggeredActions.size(), 2U);
}

// An alert zone with the default types: on while the dog stays, off when it leaves, and after
// Deactivate never on again once off.
TEST_F(TriggersTest, AlertSignShowsWhileTheDogStaysAndNeverAgainAfterDeactivate) {
  engine::GameObject* alert = Zone("Alert", 3, 5, 0, 2);
  auto* sign = alert->AddComponent<OnOffTriggerAnimation>();
  auto* animator = alert->AddComponent<engine::Animator>();
  animator->controller = engine::AnimatorController::Load("SignSwitch");
  sign->animator = animator;
  SpawnDog({0, 0.05f, 0});
  Step(3);
  EXPECT_FALSE(animator->GetBool("alert"));

  MoveDog({4, 0.05f, 0});
  Step(3);
  EXPECT_TRUE(animator->GetBool("alert"));
  sign->Deactivate();
  Step(3);
  EXPECT_TRUE(animator->GetBool("alert")) << "a sign that is on stays on until the dog leaves";

  MoveDog({0, 0.05f, 0});
  Step(3);
  EXPECT_FALSE(animator->GetBool("alert"));
  MoveDog({4, 0.05f, 0});
  Step(5);
  EXPECT_FALSE(animator->GetBool("alert"));
}

TEST_F(TriggersTest, OnOffZoneWithoutItsReferenceDoesNothing) {
  engine::GameObject* alert = Zone("Alert", 3, 5, 0, 2);
  auto* sign = alert->AddComponent<OnOffTriggerAnimation>();
  SpawnDog({4, 0.05f, 0});
  Step(3);
  EXPECT_TRUE(sign->animatorVars.empty());
}

TEST_F(TriggersTest, CameraZoneAddsOnEnterRemovesOnExitAndRefusesUnknownActions) {
  engine::LogCapture log;
  engine::GameObject* zoneObject = Zone("Camera Zone", 3, 5, 0, 2);
  auto* camera = zoneObject->AddComponent<OnOffChangeCameraTarget>();
  camera->positiveType = DetectionType::OnEnter;
  auto* target = engine::GameObject::Create("Boss")->AddComponent<ProbeCameraTarget>();
  camera->cameraTargetManager = target;
  SpawnDog({0, 0.05f, 0});
  Step(2);
  MoveDog({4, 0.05f, 0});
  Step(3);
  MoveDog({0, 0.05f, 0});
  Step(3);
  EXPECT_EQ(target->calls, (std::vector<std::string>{"add", "remove"}));

  camera->positiveAction = static_cast<CameraManagerActions>(5);
  MoveDog({4, 0.05f, 0});
  Step(3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "positiveAction"));
  EXPECT_EQ(target->calls.size(), 2U);
}

// The simple action kinds, each armed by the dog entering a zone.
TEST_F(TriggersTest, ActionKindsDoTheirOneThing) {
  SpawnDog({0, 0.05f, 0});
  engine::GameObject* zoneObject = Zone("Zone", 3, 5, 0, 2);
  auto* trigger = zoneObject->AddComponent<TriggerActionOnEvent>();

  engine::GameObject* door = Block("Door", 8, 9, 3);
  auto* colliders = zoneObject->AddComponent<ColliderTriggeredAction>();
  colliders->enabledValue = false;
  colliders->colliders = {door->GetComponent<engine::Collider>()};

  engine::GameObject* rock = Crate("Rock", {12, 3, 0});
  rock->GetComponent<engine::Rigidbody>()->set_isKinematic(true);
  auto* kinematic = zoneObject->AddComponent<KinematicTriggeredAction>();
  kinematic->rigidBodiesToChange = {rock->GetComponent<engine::Rigidbody>()};

  auto* sparks = engine::GameObject::Create("Sparks")->AddComponent<engine::ParticleSystem>();
  sparks->playOnAwake = false;
  sparks->Stop(true);  // it started when it was added
  auto* particles = zoneObject->AddComponent<ParticlesTriggeredAction>();
  particles->particlesList = {sparks};
  particles->playOnce = true;

  auto* audio = zoneObject->AddComponent<AudioTriggeredAction>();
  audio->randomEffectsNames = {"coin"};
  audio->playOnce = true;

  auto* coordinated = zoneObject->AddComponent<CoordinatedTriggeredAction>();
  engine::LogCapture log;

  Step(3);
  const float rockY = rock->transform().position().y;
  MoveDog({4, 0.05f, 0});
  Step(3);
  EXPECT_FALSE(door->GetComponent<engine::Collider>()->enabled());
  Step(10);
  EXPECT_LT(rock->transform().position().y, rockY - 0.1f) << "the rock falls";
  EXPECT_TRUE(sparks->isPlaying());
  EXPECT_TRUE(channels["coin"]->isPlaying());
  EXPECT_EQ(audio->effectName(), "coin");
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "Coordinated Platforms Manager not configured"));
  (void)coordinated;

  // Spent once-only actions stay spent.
  sparks->Stop(true);
  channels["coin"]->Stop();
  trigger->PrepareExecution(EventTriggerType::Trigger, DetectionType::OnEnter,
                            dog->dogCollider.get(), nullptr);
  Step(3);
  EXPECT_FALSE(sparks->isPlaying());
  EXPECT_FALSE(channels["coin"]->isPlaying());
}

// The weight rule of a single mover: a load of at least minWeight sends it to the heavy
// target, an empty scale to the light one, anything between leaves its target.
TEST_F(TriggersTest, MovableActionChoosesTheMoversTargetByTheWeightOnTheScale) {
  struct Case {
    float weight;
    const char* expected;
  };
  const Case cases[] = {{5.0f, "Heavy"}, {3.0f, "Heavy"}, {0.0f, "Light"}, {1.0f, "Old"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weight);
    if (&c != &cases[0]) Restart();
    auto* lift = engine::GameObject::Create("Lift")->AddComponent<MovableToPoint>();
    lift->stopped = true;
    lift->useObjectInScene = true;
    engine::Transform* old = &engine::GameObject::Create("Old")->transform();
    lift->target = old;
    auto* scale = engine::GameObject::Create("Scale")->AddComponent<WeightManager>();
    scale->currentWeight = c.weight;
    auto* action = engine::GameObject::Create("Action")->AddComponent<MovableTriggeredAction>();
    action->movingToPointScripts = {lift};
    action->minWeight = 3.0f;
    action->weightManager = scale;
    action->heavyTarget = &engine::GameObject::Create("Heavy")->transform();
    action->lightTarget = &engine::GameObject::Create("Light")->transform();
    action->execute = true;
    Step(2);
    ASSERT_TRUE(lift->target);
    EXPECT_EQ(lift->target->gameObject().name(), c.expected);
    EXPECT_FALSE(lift->stopped) << "the mover is started";
  }
}

// A puzzle switch: the dog stepping on it reports the step to the puzzle once.
TEST_F(TriggersTest, PuzzleSwitchReportsItsStepToThePuzzleOnce) {
  SpawnDog({0, 0.05f, 0});
  engine::GameObject* switchZone = Zone("Switch", 3, 5, 0, 2);
  switchZone->AddComponent<TriggerActionOnEvent>();
  auto* step = switchZone->AddComponent<PuzzleTriggeredAction>();
  auto* puzzle =
      engine::GameObject::Create("Puzzle")->AddComponent<_02_Scripts::EventDriven::PuzzleManager>();
  auto* reward = engine::GameObject::Create("Reward")->AddComponent<ProbeAction>();
  puzzle->puzzleObjects = {step};
  puzzle->targets = {reward};
  step->puzzleManager = puzzle;
  Step(3);
  MoveDog({4, 0.05f, 0});
  Step(5);
  EXPECT_TRUE(step->isActive);
  EXPECT_TRUE(puzzle->IsComplete());
  EXPECT_EQ(reward->actedAt.size(), 1U);
}

}  // namespace
}  // namespace zg::testing

// The event-driven helpers through real frames and contacts: carrying the dog, markers on a
// route, groups switched when the dog passes, timed removal with blinking, zones that remove
// what enters, position watchers, puzzles, the exit stand-in for vanished bodies, selective and
// one-way colliders and forwarded trigger contacts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "environment/helpers/collider_events_behaviour.h"
#include "environment/helpers/destroy_on_time.h"
#include "environment/helpers/enable_disable_groups.h"
#include "environment/helpers/event_on_change_pos.h"
#include "environment/helpers/notify_colliders.h"
#include "environment/helpers/platform_collider_behaviour.h"
#include "environment/helpers/point_in_sequence.h"
#include "environment/helpers/puzzle_manager.h"
#include "environment/helpers/selective_collider.h"
#include "environment/helpers/trigger_destruction.h"
#include "environment/movable/movable_waypoints.h"
#include "environment/triggers/puzzle_triggered_action.h"
#include "environment/triggers/trigger_action_on_event.h"
#include "environment/weight_manager.h"
#include "movables_fixture.h"
#include "pieces/trigger_parent.h"
#include "platform/core/input.h"
#include "platform/rendering/renderer.h"

namespace zg::testing {
namespace {

using _02_Scripts::Environment::NotifyColliders;
using _02_Scripts::Environment::PointInSequence;
using _02_Scripts::Environment::WeightManager;
using _02_Scripts::Environment::MovableObjects::MovableWaypoints;
using _02_Scripts::Environment::TriggeredAction::AbsTriggeredAction;
using _02_Scripts::Environment::TriggeredAction::PuzzleTriggeredAction;
using _02_Scripts::Environment::TriggeredAction::TriggerActionOnEvent;
using _02_Scripts::EventDriven::DestroyOnTime;
using _02_Scripts::EventDriven::EnableDisableGroups;
using _02_Scripts::EventDriven::EventOnChangePos;
using _02_Scripts::EventDriven::PuzzleManager;
using _02_Scripts::EventDriven::TriggerDestruction;
using _02_Scripts::EventDriven::TriggerParent;
using _02_Scripts::General::Axis;
using _02_Scripts::General::ColliderEventsBehaviour;
using _02_Scripts::General::DetectionType;
using _02_Scripts::General::EventActionType;
using _02_Scripts::General::PlatformColliderBehaviour;
using _02_Scripts::General::SelectiveCollider;
using engine::Vector3;

float X(const engine::GameObject* o) {
  return o->transform().position().x;
}
float Y(const engine::GameObject* o) {
  return o->transform().position().y;
}

// An action that counts how often it acted.
class ProbeAction : public AbsTriggeredAction {
 public:
  int runs = 0;

 protected:
  void ExecuteAction() override { ++runs; }
};

// A static trigger box.
engine::GameObject* Zone(const std::string& name, const Vector3& position,
                         const Vector3& size = {1, 1, 2}) {
  auto* zone = engine::GameObject::Create(name);
  zone->set_layer(Layers::kTrigger);
  zone->transform().set_position(position);
  auto* box = zone->AddComponent<engine::BoxCollider>();
  box->set_size(size);
  box->set_isTrigger(true);
  return zone;
}

// A body that floats where it is put (no gravity), for moving in and out of zones.
engine::GameObject* Floater(const std::string& name, const Vector3& position,
                            const std::string& tag = "Player") {
  auto* floater = engine::GameObject::Create(name);
  floater->set_tag(tag);
  floater->transform().set_position(position);
  auto* body = floater->AddComponent<engine::Rigidbody>();
  body->set_useGravity(false);
  floater->AddComponent<engine::SphereCollider>()->set_radius(0.2f);
  return floater;
}

// ---------------------------------------------------------------------------------------------
// Carrying the dog

class CarryTest : public MovablesTest {
 protected:
  // A platform going right from x = 0 to x = 8 and back at 2 units a second, carrying.
  void Build() {
    auto p = MakePlatform("Platform", {0, 0, 0}, 4.0f);
    platform = p.root;
    mover = platform->AddComponent<MovableWaypoints>();
    mover->points = {Point("a", {0, 0, 0}), Point("b", {8, 0, 0})};
    mover->stopped = true;
    carrier = platform->AddComponent<TriggerParent>();
  }
  engine::GameObject* platform = nullptr;
  MovableWaypoints* mover = nullptr;
  TriggerParent* carrier = nullptr;
};

// The stand-in steers itself by setting its own horizontal velocity each step, as the dog does.
TEST_F(CarryTest, TheDogRidesAlongKeepsItsOwnSteeringAndIsLetGoOnStepOff) {
  Build();
  engine::GameObject* dog = DogStandIn({0, 0.61f, 0});
  float steer = 0.0f;
  auto* body = dog->GetComponent<engine::Rigidbody>();
  dog->AddComponent<EachStep>()->run = [&] { body->set_velocity({steer, body->velocity().y, 0}); };
  Step(10);
  ASSERT_TRUE(carrier->isChildOn);
  EXPECT_EQ(dog->transform().parent(), &platform->transform());
  EXPECT_EQ(carrier->children.size(), 1u);

  mover->StartMovement();
  StepSeconds(1.0f);  // platform +2, dog stands still on it
  EXPECT_NEAR(X(platform), 2.0f, 0.05f);
  EXPECT_NEAR(X(dog) - X(platform), 0.0f, 0.05f);
  steer = -0.5f;  // walks left against the ride
  StepSeconds(1.0f);
  EXPECT_NEAR(X(platform), 4.0f, 0.05f);
  EXPECT_NEAR(X(dog) - X(platform), -0.5f, 0.08f);
  EXPECT_NEAR(body->velocity().x, -0.5f, 0.01f);  // its velocity stays its own

  steer = 6.0f;  // runs off the right end
  ASSERT_TRUE(StepUntil([&] { return !carrier->isChildOn; }, 100));
  EXPECT_EQ(dog->transform().parent(), nullptr);
  EXPECT_FLOAT_EQ(dog->transform().position().z, 0.0f);
}

TEST_F(CarryTest, TheGamesDogIsCarriedAndSteersOnThePlatform) {
  Build();
  Ground(-30, -2);  // the dog's start
  engine::GameObject* dog = RealDog({-3, 0, 0});
  ASSERT_NE(dog, nullptr);
  platform->transform().set_position({0, -0.2f, 0});  // top level with the ground
  mover->points = {Point("a", {0, -0.2f, 0}), Point("b", {8, -0.2f, 0})};
  Step(20);
  engine::Input::state().SetAxis("Horizontal", 1.0f);
  ASSERT_TRUE(StepUntil([&] { return dog->transform().parent() == &platform->transform(); }, 100));
  StepUntil([&] { return X(dog) > X(platform) - 0.5f; }, 100);  // well onto it
  engine::Input::state().SetAxis("Horizontal", 0.0f);
  StepSeconds(0.5f);
  mover->StartMovement();
  const float offset = X(dog) - X(platform);
  StepSeconds(1.0f);
  EXPECT_NEAR(X(dog) - X(platform), offset, 0.1f);  // rode along
  EXPECT_GT(X(platform), 1.5f);
  engine::Input::state().SetAxis("Horizontal", -1.0f);
  StepSeconds(0.3f);
  engine::Input::state().SetAxis("Horizontal", 0.0f);
  EXPECT_LT(X(dog) - X(platform), offset - 0.3f);  // and ran back on it
  EXPECT_EQ(dog->transform().parent(), &platform->transform());
}

TEST_F(CarryTest, AWaitTimeLongerThanOneStepNeverAttachesAndTurnOffCarriesNothing) {
  struct Case {
    const char* name;
    bool turnOff;
    float waitTime;
  };
  for (const Case& c : {Case{"turned off", true, 0.0f}, Case{"long wait", false, 0.5f}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Build();
    carrier->turnOff = c.turnOff;
    carrier->waitTime = c.waitTime;
    engine::GameObject* dog = DogStandIn({0, 0.61f, 0});
    StepSeconds(1.0f);
    EXPECT_EQ(dog->transform().parent(), nullptr);
  }
}

TEST_F(CarryTest, AStopMarkerHaltsThePlatformAndLetsTheDogGo) {
  Build();
  engine::GameObject* dog = DogStandIn({0, 0.61f, 0.4f});
  auto* marker = Zone("Marker", {4, 0, 0}, {0.2f, 2, 2})->AddComponent<PointInSequence>();
  marker->target = platform;
  marker->stop = true;
  marker->mustTurnAround = false;
  Step(10);
  ASSERT_EQ(dog->transform().parent(), &platform->transform());
  mover->StartMovement();
  ASSERT_TRUE(StepUntil([&] { return mover->stopped; }, 200));
  // Stopped where its side met the marker (its half-width 2 from x = 4), dog let go at z = 0.
  EXPECT_NEAR(X(platform), 2.0f, 0.1f);
  EXPECT_EQ(dog->transform().parent(), nullptr);
  EXPECT_FLOAT_EQ(dog->transform().position().z, 0.0f);
  const float held = X(platform);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(X(platform), held);
}

// ---------------------------------------------------------------------------------------------
// PointInSequence

TEST_F(MovablesTest, MarkersTurnTheirTargetAround) {
  struct Case {
    const char* name;
    bool custom;
    float waitTime;
    float zAfterContact;
    float zLater;
  };
  const std::vector<Case> cases = {
      {"negated at once", false, 0.0f, -30.0f, -30.0f},
      {"set to the custom angles", true, 0.0f, 90.0f, 90.0f},
      {"negated after the wait", false, 0.5f, 30.0f, -30.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    engine::GameObject* mover = Floater("Mover", {-3, 0, 0}, "Untagged");
    mover->transform().set_localEulerAngles({0, 0, 30});
    auto* marker = Zone("Marker", {0, 0, 0})->AddComponent<PointInSequence>();
    marker->target = mover;
    marker->customEulerAngles = c.custom;
    marker->targetEulerAngles = {0, 0, 90};
    marker->waitTime = c.waitTime;
    Step();
    mover->transform().set_position({0, 0, 0});
    Step(2);
    auto angle = [&] {
      float z = mover->transform().localEulerAngles().z;
      return z > 180.0f ? z - 360.0f : z;
    };
    EXPECT_NEAR(angle(), c.zAfterContact, 0.1f);
    StepSeconds(0.6f);
    EXPECT_NEAR(angle(), c.zLater, 0.1f);
  }
}

TEST_F(MovablesTest, AMarkerWithoutTargetTakesTheFirstChildOfItsParent) {
  auto* route = Point("Route", {0, 0, 0});
  Point("Platform", {0, 0, 0}, route);
  auto* marker = Zone("Marker", {0, 0, 0});
  marker->transform().SetParent(route, true);
  auto* point = marker->AddComponent<PointInSequence>();
  auto* lonely = Zone("Lonely marker", {5, 0, 0});
  lonely->transform().SetParent(Point("Other route", {5, 0, 0}), true);
  lonely->AddComponent<PointInSequence>();
  Step();
  ASSERT_TRUE(point->target);
  EXPECT_EQ(point->target->name(), "Platform");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Target is null, assigning Platform"));
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Warning, "Target is null, unable to find one. Exiting..."));
}

// ---------------------------------------------------------------------------------------------
// EnableDisableGroups

TEST_F(MovablesTest, GroupsSwitchWhenACountingContactHappens) {
  struct Case {
    const char* name;
    DetectionType detection;
    std::vector<std::string> tags;
    bool ownCollider;  // collidersToConsider holds the passer's collider (else another)
    bool leave;        // the passer goes through and out
    bool switched;
  };
  const std::vector<Case> cases = {
      {"on enter", DetectionType::OnEnter, {}, true, false, true},
      {"on exit, still inside", DetectionType::OnExit, {}, true, false, false},
      {"on exit, gone through", DetectionType::OnExit, {}, true, true, true},
      {"on stay", DetectionType::OnStay, {"Player"}, true, false, true},
      {"another tag", DetectionType::OnEnter, {"Crate"}, true, false, false},
      {"another collider", DetectionType::OnEnter, {}, false, false, false},
      {"no detection", DetectionType::None, {}, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    auto* shown = engine::GameObject::Create("Shown");
    shown->SetActive(false);
    auto* hidden = engine::GameObject::Create("Hidden");
    auto* groups = Zone("Zone", {0, 0, 0})->AddComponent<EnableDisableGroups>();
    groups->detectionType = c.detection;
    groups->toEnable = {shown};
    groups->toDisable = {hidden};
    groups->tagsToFilter = c.tags;
    engine::GameObject* passer = Floater("Dog", {-3, 0, 0});
    groups->collidersToConsider = {
        c.ownCollider ? passer->GetComponent<engine::Collider>()
                      : Floater("Other", {9, 9, 0})->GetComponent<engine::Collider>()};
    Step();
    passer->transform().set_position({0, 0, 0});
    Step(3);  // contact, then the groups switch on the next frame
    if (c.leave) {
      passer->transform().set_position({3, 0, 0});
      Step(3);
    }
    EXPECT_EQ(shown->activeSelf(), c.switched);
    EXPECT_EQ(hidden->activeSelf(), !c.switched);
  }
}

TEST_F(MovablesTest, GroupsOnStayAreSwitchedAgainOnEveryStepOfTheContact) {
  for (DetectionType detection : {DetectionType::OnEnter, DetectionType::OnStay}) {
    SCOPED_TRACE(static_cast<int>(detection));
    TearDown();
    SetUp();
    auto* shown = engine::GameObject::Create("Shown");
    shown->SetActive(false);
    auto* groups = Zone("Zone", {0, 0, 0})->AddComponent<EnableDisableGroups>();
    groups->detectionType = detection;
    groups->toEnable = {shown};
    groups->timeToWaitEnable = 0.1f;
    Floater("Dog", {0, 0, 0});
    StepSeconds(0.3f);
    ASSERT_TRUE(shown->activeSelf());
    shown->SetActive(false);  // something else hides it while the dog stays
    StepSeconds(0.3f);
    EXPECT_EQ(shown->activeSelf(), detection == DetectionType::OnStay);
  }
}

// ---------------------------------------------------------------------------------------------
// DestroyOnTime

class DestroyOnTimeTest : public MovablesTest {
 protected:
  DestroyOnTime* Make(bool withRenderer = true) {
    object = engine::GameObject::Create("Bones");
    if (withRenderer) renderer = object->AddComponent<engine::BoxRenderer>();
    return object->AddComponent<DestroyOnTime>();
  }
  engine::GameObject* object = nullptr;
  engine::BoxRenderer* renderer = nullptr;
};

// With the defaults the object blinks on every physics step from the 2-second mark and is
// removed on the fourth of those steps.
TEST_F(DestroyOnTimeTest, BlinksFromTheMarkAndIsRemovedOnTheFourthBlink) {
  for (bool deactivate : {false, true}) {
    SCOPED_TRACE(deactivate ? "deactivate" : "destroy");
    TearDown();
    SetUp();
    auto* timer = Make();
    timer->disappear = true;
    timer->deactivate = deactivate;
    engine::Ref<engine::GameObject> alive{object};
    Step(99);  // 1.98 s
    EXPECT_TRUE(renderer->enabled());
    std::vector<bool> shown;
    for (int i = 0; i < 3 && alive && object->activeSelf(); ++i) {
      Step();
      shown.push_back(renderer->enabled());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
    Step();
    if (deactivate) {
      ASSERT_TRUE(alive);
      EXPECT_FALSE(object->activeSelf());
      object->SetActive(true);  // enabled again: visible, and counting from the start
      EXPECT_TRUE(renderer->enabled());
      Step(99);
      EXPECT_TRUE(object->activeSelf());
      Step(5);
      EXPECT_FALSE(object->activeSelf());
    } else {
      EXPECT_FALSE(alive);
    }
  }
}

TEST_F(DestroyOnTimeTest, ARendererListEmptiedByCollectedBonesKeepsTheObject) {
  auto* timer = Make();
  auto* extra = engine::GameObject::Create("Bone");
  extra->transform().SetParent(&object->transform(), false);
  timer->disappear = true;
  timer->deactivate = true;
  timer->meshRenderers = {extra->AddComponent<engine::SphereRenderer>()};
  Step();
  timer->meshRenderers.clear();  // the last bone of the group was taken
  StepSeconds(4.0f);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_TRUE(renderer->enabled());
}

TEST_F(DestroyOnTimeTest, WithoutARendererToBlinkItReportsAndStays) {
  auto* timer = Make(false);
  timer->disappear = true;
  StepSeconds(3.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No Mesh Renderer configured."));
  EXPECT_TRUE(object->activeSelf());
}

TEST_F(DestroyOnTimeTest, WithoutBlinkingItIsDeactivatedAtTheMarkAndMayReturnToItsPlace) {
  auto* timer = Make();
  timer->resetPosOnEnable = true;
  timer->timeToDestroy = 1.0f;
  object->transform().set_position({2, 0, 0});
  StepSeconds(0.9f);
  EXPECT_TRUE(object->activeSelf());
  StepSeconds(0.2f);
  EXPECT_FALSE(object->activeSelf());
  object->transform().set_position({7, 7, 0});  // moved while away
  object->SetActive(true);
  EXPECT_EQ(object->transform().position(), (Vector3{2, 0, 0}));
  StepSeconds(0.9f);
  EXPECT_TRUE(object->activeSelf());
}

TEST_F(DestroyOnTimeTest, RemovalIsAnnouncedToTheZonesAround) {
  auto* timer = Make();
  timer->timeToDestroy = 0.5f;
  object->AddComponent<NotifyColliders>()->collisionRadius = 1.0f;
  // A scale next to the object still counting a crate whose exit it would never hear.
  auto* scale = Zone("Scale", {0.5f, 0, 0}, {2, 2, 2});
  auto* weight = scale->AddComponent<WeightManager>();
  auto* crate = Floater("Crate", {0.5f, 0, 0}, "Crate");
  crate->GetComponent<engine::Rigidbody>()->set_mass(2.0f);
  timer->colliders = {crate->GetComponent<engine::Collider>()};
  Step(3);
  ASSERT_FLOAT_EQ(weight->currentWeight, 2.0f);
  StepSeconds(0.5f);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_FLOAT_EQ(weight->currentWeight, 0.0f);
}

// ---------------------------------------------------------------------------------------------
// TriggerDestruction, NotifyColliders

TEST_F(MovablesTest, ADestructionZoneDeactivatesWhatEntersAfterItsDelay) {
  auto* zone = Zone("Pit", {0, 0, 0})->AddComponent<TriggerDestruction>();
  zone->delay = 0.5f;
  zone->tagToDestroy = "Crate";
  auto* dog = Floater("Dog", {0, 0, 0});
  auto* first = Floater("First", {-3, 0, 0}, "Crate");
  auto* second = Floater("Second", {-3, 3, 0}, "Crate");
  Step();
  first->transform().set_position({0, 0.2f, 0});
  StepSeconds(0.3f);
  second->transform().set_position({0, -0.2f, 0});  // replaces the first; the count goes on
  StepSeconds(0.3f);
  EXPECT_FALSE(second->activeSelf());
  EXPECT_TRUE(first->activeSelf());
  EXPECT_TRUE(dog->activeSelf());
}

TEST_F(MovablesTest, NotifyTellsNearbyZonesThatABodyHasLeft) {
  auto* scale = Zone("Scale", {0, 0, 0}, {2, 2, 2});
  auto* weight = scale->AddComponent<WeightManager>();
  auto* trigger = scale->AddComponent<TriggerActionOnEvent>();
  trigger->detectionType = DetectionType::OnExit;
  trigger->tagsToConsider = {"Crate"};
  auto* probe = scale->AddComponent<ProbeAction>();
  trigger->triggeredActions = {probe};
  auto* crate = Floater("Crate", {0, 0, 0}, "Crate");
  auto* far = Floater("Far", {20, 0, 0}, "Crate");
  Step(3);
  ASSERT_FLOAT_EQ(weight->currentWeight, 1.0f);
  far->AddComponent<NotifyColliders>()->Notify(crate->GetComponent<engine::Collider>());
  Step(2);
  EXPECT_FLOAT_EQ(weight->currentWeight, 1.0f);  // out of reach
  EXPECT_EQ(probe->runs, 0);
  auto* notifier = engine::GameObject::Create("Notifier")->AddComponent<NotifyColliders>();
  notifier->Notify(crate->GetComponent<engine::Collider>());
  Step(2);
  EXPECT_FLOAT_EQ(weight->currentWeight, 0.0f);
  EXPECT_EQ(probe->runs, 1);
}

// ---------------------------------------------------------------------------------------------
// EventOnChangePos

TEST_F(MovablesTest, PositionWatchersFireWhenMovedBeyondTheTolerance) {
  struct Case {
    const char* name;
    Axis axis;
    Vector3 moved;
    bool fires;
  };
  const std::vector<Case> cases = {
      {"XY, only across", Axis::XY, {0.6f, 0, 0}, false},
      {"XY, only up", Axis::XY, {0, 0.6f, 0}, false},
      {"XY, both", Axis::XY, {0.6f, -0.6f, 0}, true},
      {"XY, one within", Axis::XY, {0.4f, 0.6f, 0}, false},
      {"X", Axis::X, {-0.6f, 0, 0}, true},
      {"Z", Axis::Z, {0, 0, 0.6f}, true},
      {"YZ, only z", Axis::YZ, {0, 0, 0.6f}, false},
      {"XYZ never", Axis::XYZ, {1, 1, 1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    auto* object = engine::GameObject::Create("Trunk");
    object->AddComponent<engine::AudioSource>()->playOnAwake = false;
    auto* watcher = object->AddComponent<EventOnChangePos>();
    watcher->axis = c.axis;
    watcher->tolerance = 0.5f;
    watcher->eventType = EventActionType::PlaySound;
    watcher->audioClip =
        engine::AudioClip::FromSamples("thud", std::vector<std::int16_t>(4410, 50));
    Step();
    object->transform().set_position(c.moved);
    Step(3);
    EXPECT_EQ(watcher->timesFired(), c.fires ? 1 : 0);
    EXPECT_EQ(object->GetComponent<engine::AudioSource>()->isPlaying(), c.fires);
    EXPECT_EQ(log.Contains(engine::LogLevel::Debug, "enter z change"),
              c.fires && c.axis == Axis::Z);
  }
}

TEST_F(MovablesTest, PositionWatchersLoopWhileDisplacedAndDestroyLater) {
  auto* object = engine::GameObject::Create("Trunk");
  auto* watcher = object->AddComponent<EventOnChangePos>();
  watcher->loop = true;
  watcher->destroyTime = 1.0f;
  engine::Ref<engine::GameObject> alive{object};
  Step();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Unable to find audio source in Trunk"));
  object->transform().set_position({1, 0, 0});
  Step(10);
  EXPECT_EQ(watcher->timesFired(), 10);
  StepSeconds(0.7f);
  EXPECT_TRUE(alive);
  StepSeconds(0.2f);
  EXPECT_FALSE(alive);
}

// ---------------------------------------------------------------------------------------------
// Puzzles

class PuzzleTest : public MovablesTest {
 protected:
  void Build(int count, bool ordered) {
    auto* holder = engine::GameObject::Create("Puzzle");
    manager = holder->AddComponent<PuzzleManager>();
    manager->ordered = ordered;
    target = holder->AddComponent<ProbeAction>();
    manager->targets = {target};
    for (int i = 0; i < count; ++i) {
      auto* step = engine::GameObject::Create("Step" + std::to_string(i))
                       ->AddComponent<PuzzleTriggeredAction>();
      step->puzzleManager = manager;
      manager->puzzleObjects.emplace_back(step);
      steps.push_back(step);
    }
    Step();
  }
  // The trigger of step i fires: the step acts on the next physics step.
  void Take(int i) {
    steps[static_cast<std::size_t>(i)]->execute = true;
    Step(2);
  }
  PuzzleManager* manager = nullptr;
  ProbeAction* target = nullptr;
  std::vector<PuzzleTriggeredAction*> steps;
};

TEST_F(PuzzleTest, AnOrderedPuzzleStartsOverOnAWrongStepAndArmsItsTargetsOnce) {
  Build(3, true);
  Take(0);
  EXPECT_EQ(manager->GetCurrentIndex(), 1);
  EXPECT_TRUE(steps[0]->isActive);
  Take(2);  // out of order
  EXPECT_EQ(manager->GetCurrentIndex(), 0);
  EXPECT_EQ(manager->GetActivatedObjects(), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(steps[0]->isActive);
  EXPECT_FALSE(steps[2]->isActive);
  Take(0);
  Take(1);
  EXPECT_FALSE(manager->IsComplete());
  EXPECT_EQ(target->runs, 0);
  Take(2);
  EXPECT_TRUE(manager->IsComplete());
  Step(10);
  EXPECT_EQ(target->runs, 1);
  Take(0);  // nothing once complete
  Step(10);
  EXPECT_EQ(target->runs, 1);
  EXPECT_EQ(manager->GetCurrentIndex(), 3);
}

TEST_F(PuzzleTest, UnorderedStepsCountInAnyOrderAndStrangersNotAtAll) {
  Build(3, false);
  auto* stranger = engine::GameObject::Create("Stranger")->AddComponent<PuzzleTriggeredAction>();
  stranger->puzzleManager = manager;
  stranger->execute = true;
  Step(2);
  EXPECT_EQ(manager->GetCurrentIndex(), 0);
  Take(2);
  Take(0);
  Take(0);  // already active: reports nothing more
  EXPECT_EQ(manager->GetCurrentIndex(), 2);
  Take(1);
  Step(2);
  EXPECT_TRUE(manager->IsComplete());
  EXPECT_EQ(target->runs, 1);
}

TEST_F(PuzzleTest, APuzzleWithoutStepsIsCompleteAtOnce) {
  Build(0, true);
  Step(2);
  EXPECT_TRUE(manager->IsComplete());
  EXPECT_EQ(target->runs, 1);
}

// ---------------------------------------------------------------------------------------------
// Selective and one-way colliders, forwarded contacts

TEST_F(MovablesTest, SelectiveFloorLetsTheGhostThroughAndHoldsEverythingElse) {
  struct Case {
    const char* tag;
    bool fallsThrough;
  };
  for (const Case& c : {Case{"GhostPlayer", true}, Case{"Player", false}}) {
    SCOPED_TRACE(c.tag);
    TearDown();
    SetUp();
    auto* floor = engine::GameObject::Create("Floor");
    auto* box = floor->AddComponent<engine::BoxCollider>();
    box->set_size({4, 0.4f, 2});
    auto* selective = floor->AddComponent<SelectiveCollider>();
    selective->colliders = {box};
    engine::GameObject* runner = DogStandIn({0, 1, 0});
    runner->set_tag(c.tag);
    StepSeconds(1.0f);
    EXPECT_EQ(Y(runner) < -0.5f, c.fallsThrough);
    EXPECT_EQ(box->isTrigger(), c.fallsThrough);
    if (c.fallsThrough) {
      // Something else reaching the passable floor makes it solid again.
      Floater("Crate", {0, 0, 0}, "Crate");
      Step(2);
      EXPECT_FALSE(box->isTrigger());
    }
  }
}

TEST_F(MovablesTest, OneWayPlatformIsPassedRisingAndLandedOnFalling) {
  auto* ledge = engine::GameObject::Create("Ledge");
  ledge->set_layer(Layers::kPlatform);
  ledge->transform().set_position({0, 2, 0});
  auto* box = ledge->AddComponent<engine::BoxCollider>();
  box->set_size({4, 0.4f, 2});
  box->set_isTrigger(true);
  auto* oneWay = ledge->AddComponent<PlatformColliderBehaviour>();
  oneWay->collToChange = {box};
  oneWay->layerToConsider = Layers::Mask(Layers::kPlayer);
  Ground(-5, 5);
  engine::GameObject* dog = DogStandIn({0, 0.4f, 0});
  Step(5);
  dog->GetComponent<engine::Rigidbody>()->set_velocity({0, 8, 0});  // jumps up through it
  float highest = 0.0f;
  for (int i = 0; i < 100; ++i) {
    Step();
    highest = std::max(highest, Y(dog));
  }
  EXPECT_GT(highest, 2.6f);
  EXPECT_FALSE(box->isTrigger());
  EXPECT_NEAR(Y(dog), 2.2f + 0.4f, 0.05f);      // standing on it
  dog->transform().set_position({8, 0.4f, 0});  // gone elsewhere
  Step(3);
  EXPECT_TRUE(box->isTrigger());
}

TEST_F(MovablesTest, ForwardedTriggerContactsReachEverySubscriber) {
  auto* volume = Zone("Sight", {0, 0, 0});
  auto* events = volume->AddComponent<ColliderEventsBehaviour>();
  std::vector<std::string> heard;
  int second = 0;
  events->Subscribe([&](engine::Collider& other) { heard.push_back("a " + other.name()); });
  second = events->Subscribe([&](engine::Collider& other) {
    heard.push_back("b " + other.gameObject().name());
    events->Unsubscribe(second);  // leaving from inside a delivery is safe
  });
  auto* bird = Floater("Bird", {-3, 0, 0});
  Step();
  bird->transform().set_position({0, 0, 0});
  Step(2);
  bird->transform().set_position({-3, 0, 0});
  Step(2);
  bird->transform().set_position({0, 0, 0});
  Step(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"a Bird", "b Bird", "a Bird"}));
  EXPECT_EQ(events->subscriberCount(), 1u);
  events->Unsubscribe(12345);
  EXPECT_EQ(events->subscriberCount(), 1u);
}

}  // namespace
}  // namespace zg::testing

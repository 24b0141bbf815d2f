// The moving level pieces driven through real frames and physics steps: waypoint platforms
// (route order, waits, stop and resume, stopping under the dog), pivots, the point mover, the
// on-axis obstacle (delays, blocking, removal), the spinner and the balance of two platforms.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "environment/coordinated_platforms_manager.h"
#include "environment/movable/movable_on_axis.h"
#include "environment/movable/movable_pivot.h"
#include "environment/movable/movable_rotation.h"
#include "environment/movable/movable_to_point.h"
#include "environment/movable/movable_waypoints.h"
#include "environment/weight_manager.h"
#include "movables_fixture.h"
#include "pieces/trigger_parent.h"
#include "platform/core/input.h"
#include "player/player_behaviour.h"

namespace zg::testing {
namespace {

using _02_Scripts::Environment::CoordinatedPlatformsManager;
using _02_Scripts::Environment::WeightManager;
using _02_Scripts::Environment::MovableObjects::MovableOnAxis;
using _02_Scripts::Environment::MovableObjects::MovablePivot;
using _02_Scripts::Environment::MovableObjects::MovableRotation;
using _02_Scripts::Environment::MovableObjects::MovableToPoint;
using _02_Scripts::Environment::MovableObjects::MovableWaypoints;
using _02_Scripts::EventDriven::TriggerParent;
using _02_Scripts::General::Axis;
using _02_Scripts::General::BalancePosition;
using engine::Vector3;

float X(const engine::GameObject* o) {
  return o->transform().position().x;
}
float Y(const engine::GameObject* o) {
  return o->transform().position().y;
}

// ---------------------------------------------------------------------------------------------
// Waypoints

class WaypointsTest : public MovablesTest {
 protected:
  // A platform at the first of three points (0, 0), (2, 0), (2, 2) moving at 2 units a second.
  MovableWaypoints* ThreePoints(std::vector<float> waits = {}) {
    pts = {Point("p0", {0, 0, 0}), Point("p1", {2, 0, 0}), Point("p2", {2, 2, 0})};
    platform = engine::GameObject::Create("Platform");
    auto* mover = platform->AddComponent<MovableWaypoints>();
    for (auto* p : pts) mover->points.emplace_back(p);
    mover->timeToWaitAtPoint = std::move(waits);
    return mover;
  }
  // The index of the point the platform stands at, if any.
  std::optional<int> At() const {
    for (std::size_t i = 0; i < pts.size(); ++i) {
      if (glm::distance(platform->transform().position(), pts[i]->position()) < 0.01f) {
        return static_cast<int>(i);
      }
    }
    return std::nullopt;
  }
  // The points reached, in order, during `steps` physics steps.
  std::vector<int> Visits(int steps) {
    std::vector<int> visits;
    std::optional<int> last = At();
    for (int i = 0; i < steps; ++i) {
      Step();
      const auto now = At();
      if (now && now != last) visits.push_back(*now);
      last = now;
    }
    return visits;
  }

  std::vector<engine::Transform*> pts;
  engine::GameObject* platform = nullptr;
};

TEST_F(WaypointsTest, VisitsThePointsInALoopStartingWithTheSecond) {
  ThreePoints();
  // 2 + 2 + 2.83 (straight back) + 2 + 2 units at 2 units/s: 5.4 s.
  EXPECT_EQ(Visits(285), (std::vector<int>{1, 2, 0, 1, 2}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(WaypointsTest, ReversedPointsRunTheLoopBackwards) {
  auto* mover = ThreePoints();
  mover->mustReversePoints = true;
  platform->transform().set_position({2, 2, 0});
  // Reversed: p2, p1, p0; the first target is p1.
  EXPECT_EQ(Visits(285), (std::vector<int>{1, 0, 2, 1, 0}));
}

TEST_F(WaypointsTest, WaitsAtEachPointAndWaitListsOfTheWrongLengthBecomeZeros) {
  struct Case {
    const char* name;
    std::vector<float> waits;
    int minSteps;  // physics steps spent standing at p1
    int maxSteps;
  };
  const std::vector<Case> cases = {
      {"no waits", {}, 1, 1},
      {"wrong length", {1.0f}, 1, 1},
      {"half a second each", {0.5f, 0.5f, 0.5f}, 25, 27},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    auto* mover = ThreePoints(c.waits);
    ASSERT_TRUE(StepUntil([&] { return At() == 1; }));
    int standing = 0;
    while (At() == 1 && standing < 100) {
      Step();
      ++standing;
    }
    EXPECT_GE(standing, c.minSteps);
    EXPECT_LE(standing, c.maxSteps);
    EXPECT_EQ(mover->timeToWaitAtPoint.size(), 3u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  }
}

TEST_F(WaypointsTest, StopsWhereItIsAndResumesTowardsTheSameTarget) {
  auto* mover = ThreePoints();
  StepSeconds(0.5f);
  mover->StopMovement();
  Step();
  const float held = X(platform);
  EXPECT_GT(held, 0.5f);
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(X(platform), held);
  mover->StartMovement();
  EXPECT_EQ(Visits(100), (std::vector<int>{1, 2}));
}

TEST_F(WaypointsTest, InitialWaitDelaysTheFirstLegOnly) {
  auto* mover = ThreePoints();
  mover->initialWait = 1.0f;
  StepSeconds(0.9f);
  EXPECT_FLOAT_EQ(X(platform), 0.0f);
  StepSeconds(0.2f);
  EXPECT_GT(X(platform), 0.0f);
}

TEST_F(WaypointsTest, PointsComeFromTheActiveChildrenOfThePointsParent) {
  auto* parent = Point("Points", {0, 0, 0});
  Point("a", {0, 0, 0}, parent);
  auto* skipped = Point("skipped", {9, 0, 0}, parent);
  skipped->gameObject().SetActive(false);
  Point("b", {1, 0, 0}, parent);
  platform = engine::GameObject::Create("Platform");
  auto* mover = platform->AddComponent<MovableWaypoints>();
  mover->points.emplace_back(Point("ignored", {-5, 0, 0}));
  mover->pointsParent = parent;
  Step();
  ASSERT_EQ(mover->points.size(), 2u);
  EXPECT_EQ(mover->points[1]->gameObject().name(), "b");
  StepSeconds(1.0f);
  EXPECT_LE(X(platform), 1.0f);
  EXPECT_GE(X(platform), 0.0f);
}

TEST_F(WaypointsTest, WithoutPointsItLogsAndStaysIdle) {
  platform = engine::GameObject::Create("Platform");
  platform->transform().set_position({1, 1, 0});
  auto* mover = platform->AddComponent<MovableWaypoints>();
  StepSeconds(1.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No information in Points"));
  EXPECT_FALSE(mover->DataOk());
  EXPECT_EQ(platform->transform().position(), (Vector3{1, 1, 0}));
}

TEST_F(WaypointsTest, UpAndDownClipsFollowTheLeg) {
  pts = {Point("low", {0, 0, 0}), Point("high", {0, 2, 0})};
  platform = engine::GameObject::Create("Platform");
  auto* source = platform->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  auto* mover = platform->AddComponent<MovableWaypoints>();
  for (auto* p : pts) mover->points.emplace_back(p);
  mover->audioSource = source;
  mover->up = engine::AudioClip::FromSamples("up", std::vector<std::int16_t>(44100, 100));
  mover->down = engine::AudioClip::FromSamples("down", std::vector<std::int16_t>(44100, 100));
  Step();
  EXPECT_EQ(source->clip, mover->up);  // below its first target
  EXPECT_TRUE(source->isPlaying());
  ASSERT_TRUE(StepUntil([&] { return Y(platform) > 1.995f; }));
  Step();
  EXPECT_EQ(source->clip, mover->down);  // at (level with) the point it waits at
}

// With mustStop the platform halts at each point unless the dog rides it: it keeps going while
// the dog is on it and stops at the next point after the dog has stepped off.
TEST_F(WaypointsTest, MustStopKeepsGoingUnderTheDogAndStopsAfterItStepsOff) {
  Ground(-20, -10);  // somewhere to put the dog down
  auto p = MakePlatform("Platform", {0, 0, 0});
  platform = p.root;
  pts = {Point("p0", {0, 0, 0}), Point("p1", {3, 0, 0})};
  auto* mover = platform->AddComponent<MovableWaypoints>();
  for (auto* point : pts) mover->points.emplace_back(point);
  mover->mustStop = true;
  auto* carrier = platform->AddComponent<TriggerParent>();
  engine::GameObject* dog = DogStandIn({0, 0.61f, 0});
  Step(5);
  ASSERT_TRUE(carrier->isChildOn);

  EXPECT_EQ(Visits(200), (std::vector<int>{1, 0}));  // 2 × 1.5 s: rode past both points
  EXPECT_FALSE(mover->stopped);
  EXPECT_NEAR(X(dog), X(platform), 0.1f);

  dog->transform().SetParent(nullptr, true);
  dog->transform().set_position({-15, 0.5f, 0});
  Step(2);
  EXPECT_FALSE(carrier->isChildOn);
  EXPECT_EQ(Visits(200), (std::vector<int>{1}));
  EXPECT_TRUE(mover->stopped);
}

// ---------------------------------------------------------------------------------------------
// Pivot

class PivotTest : public MovablesTest {
 protected:
  // A lift on a vertical line of five points (y = 0 .. 4): bottom 0, middle 2, top 4,
  // standing at `start`.
  MovablePivot* Lift(float start = 2.0f) {
    for (int i = 0; i <= 4; ++i) {
      line.push_back(Point("y" + std::to_string(i), {0, static_cast<float>(i), 0}));
    }
    lift = engine::GameObject::Create("Lift");
    lift->transform().set_position({0, start, 0});
    auto* pivot = lift->AddComponent<MovablePivot>();
    for (auto* p : line) pivot->orderedList.emplace_back(p);
    pivot->bottomPoint = line[0];
    pivot->middlePoint = line[2];
    pivot->topPoint = line[4];
    pivot->stopped = true;
    return pivot;
  }
  std::vector<engine::Transform*> line;
  engine::GameObject* lift = nullptr;
};

TEST_F(PivotTest, RunsTheRouteToEachTargetOnceAndStops) {
  auto* pivot = Lift();
  Step();
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(Y(lift), 2.0f);  // waits for a target

  struct Leg {
    BalancePosition target;
    float height;
  };
  for (const Leg& leg : {Leg{BalancePosition::Top, 4.0f}, Leg{BalancePosition::Bottom, 0.0f},
                         Leg{BalancePosition::Middle, 2.0f}, Leg{BalancePosition::Top, 4.0f}}) {
    SCOPED_TRACE(leg.height);
    pivot->SetTarget(leg.target);
    EXPECT_FALSE(pivot->stopped);
    ASSERT_TRUE(StepUntil([&] { return pivot->stopped; }, 300));
    EXPECT_NEAR(Y(lift), leg.height, 0.01f);
    StepSeconds(0.5f);
    EXPECT_NEAR(Y(lift), leg.height, 0.01f);
  }
  EXPECT_TRUE(pivot->AtTop());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(PivotTest, ATargetItAlreadyStandsAtKeepsItStill) {
  auto* pivot = Lift();
  Step();
  pivot->SetTarget(BalancePosition::Top);
  ASSERT_TRUE(StepUntil([&] { return pivot->stopped; }, 300));
  pivot->SetTarget(BalancePosition::Top);
  for (int i = 0; i < 50; ++i) {
    Step();
    ASSERT_NEAR(Y(lift), 4.0f, 0.01f);
  }
}

TEST_F(PivotTest, ANewTargetMidwayTurnsBackFromTheLastPointPassed) {
  auto* pivot = Lift();
  Step();
  pivot->SetTarget(BalancePosition::Top);
  ASSERT_TRUE(StepUntil([&] { return Y(lift) > 3.5f; }, 300));  // passed y = 3
  pivot->SetTarget(BalancePosition::Bottom);
  float highest = Y(lift);
  ASSERT_TRUE(StepUntil(
      [&] {
        highest = std::max(highest, Y(lift));
        return pivot->stopped;
      },
      400));
  EXPECT_NEAR(Y(lift), 0.0f, 0.01f);
  EXPECT_LT(highest, 3.6f);  // went back down from y = 3, never up to the top first
}

TEST_F(PivotTest, ConfigurationErrors) {
  {
    auto* pivot = Lift();
    Step();
    pivot->SetTarget(BalancePosition::None);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Target positions value is invalid."));
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Y(lift), 2.0f);
  }
  log.Clear();
  {
    auto* pivot = Lift();
    pivot->pointsParent = Point("Parent", {0, 0, 0});
    Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Assigning points using Points Parent is not supported."));
    pivot->SetTarget(BalancePosition::Top);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Y(lift), 2.0f);
  }
}

// ---------------------------------------------------------------------------------------------
// Point mover, spinner

TEST_F(MovablesTest, PointMoverGoesStraightToItsTargetAtItsSpeed) {
  struct Case {
    const char* name;
    bool useObject;
    bool mustStop;
    bool stoppedAtEnd;
  };
  for (const Case& c :
       {Case{"position", false, false, false}, Case{"object, no stop", true, false, false},
        Case{"object, stop", true, true, true}}) {
    SCOPED_TRACE(c.name);
    auto* object = engine::GameObject::Create("Mover");
    auto* mover = object->AddComponent<MovableToPoint>();
    mover->targetPos = {3, 4, 0};  // 5 units away: 2.5 s
    mover->useObjectInScene = c.useObject;
    mover->target = Point("Target", {3, 4, 0});
    mover->mustStop = c.mustStop;
    StepSeconds(1.0f);
    EXPECT_NEAR(glm::length(object->transform().position()), 2.0f, 0.05f);
    StepSeconds(2.0f);
    EXPECT_NEAR(glm::distance(object->transform().position(), Vector3{3, 4, 0}), 0.0f, 0.001f);
    EXPECT_EQ(mover->stopped, c.stoppedAtEnd);
    engine::Destroy(object);
    Step();
  }
}

TEST_F(MovablesTest, PointMoverFollowsATargetObjectThatMoves) {
  auto* object = engine::GameObject::Create("Mover");
  auto* mover = object->AddComponent<MovableToPoint>();
  mover->useObjectInScene = true;
  mover->target = Point("A", {1, 0, 0});
  StepSeconds(1.0f);
  mover->ChangeTarget(Point("B", {-1, 0, 0}));
  StepSeconds(1.5f);
  EXPECT_NEAR(X(object), -1.0f, 0.001f);
}

TEST_F(MovablesTest, SpinnerTurnsAtItsRateWhileNotStopped) {
  auto* object = engine::GameObject::Create("Spinner");
  auto* spinner = object->AddComponent<MovableRotation>();
  spinner->velocity = {0, 0, 45};
  StepSeconds(1.0f);
  EXPECT_NEAR(object->transform().eulerAngles().z, 45.0f, 0.5f);
  spinner->StopMovement();
  StepSeconds(1.0f);
  EXPECT_NEAR(object->transform().eulerAngles().z, 45.0f, 0.5f);
  spinner->StartMovement();
  StepSeconds(1.0f);
  EXPECT_NEAR(object->transform().eulerAngles().z, 90.0f, 0.5f);
}

// ---------------------------------------------------------------------------------------------
// On-axis obstacle

class OnAxisTest : public MovablesTest {
 protected:
  // A ball on the ground at x = 5, pushed along x.
  MovableOnAxis* Ball(float x = 5.0f) {
    ball = engine::GameObject::Create("Ball");
    ball->set_layer(Layers::kEnemy);
    ball->transform().set_position({x, 0.3f, 0});
    body = ball->AddComponent<engine::Rigidbody>();
    ball->AddComponent<engine::SphereCollider>()->set_radius(0.3f);
    auto* mover = ball->AddComponent<MovableOnAxis>();
    mover->rigidbodyToMove = body;
    return mover;
  }
  engine::GameObject* ball = nullptr;
  engine::Rigidbody* body = nullptr;
};

TEST_F(OnAxisTest, RollsTowardsTheDogUpToItsSpeed) {
  Ground(-50, 50);
  auto* mover = Ball();
  mover->speed = 3.0f;
  mover->totalLife = 0.0f;
  StepSeconds(2.0f);
  EXPECT_LT(X(ball), 4.0f);
  EXPECT_LT(body->velocity().x, -2.5f);
  EXPECT_GT(body->velocity().x, -3.0f - 200.0f * kStep);  // pushed only while below the limit
}

TEST_F(OnAxisTest, VelocityModeFollowsTheObjectsForward) {
  auto* mover = Ball();
  ball->transform().set_eulerAngles({0, -90, 0});  // facing -x
  body->set_useGravity(false);
  mover->useVelocity = true;
  mover->speed = 2.0f;
  mover->totalLife = 0.0f;
  StepSeconds(1.0f);
  EXPECT_NEAR(X(ball), 3.0f, 0.1f);
  EXPECT_NEAR(body->velocity().x, -2.0f, 0.01f);
}

// The dog (the game's own, in a story play) passing the obstacle has it removed 2 seconds later;
// otherwise it goes totalLife seconds after its first step.
TEST_F(OnAxisTest, IsRemovedTwoSecondsAfterTheDogPassedOrAtTheEndOfItsLife) {
  struct Case {
    const char* name;
    float dogX;
    bool mustDestroy;
    float removedAfter;
  };
  const std::vector<Case> cases = {
      {"dog passed", 12.0f, true, 2.0f},
      {"dog still ahead", -12.0f, true, 3.0f},
      {"dog passed, no removal by passing", 12.0f, false, 3.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Ground(-50, 50);
    ASSERT_NE(RealDog({c.dogX, 0, 0}), nullptr);
    ASSERT_NE(_02_Scripts::Player::PlayerBehaviour::Instance(), nullptr);
    auto* mover = Ball();
    body->set_useGravity(false);
    ball->transform().set_position({5, 3, 0});  // flies over the dog's head
    mover->mustDestroy = c.mustDestroy;
    mover->totalLife = 3.0f;
    engine::Ref<engine::GameObject> alive{ball};
    StepSeconds(c.removedAfter - 0.1f);
    EXPECT_TRUE(alive);
    StepSeconds(0.2f);
    EXPECT_FALSE(alive);
  }
}

TEST_F(OnAxisTest, InitialWaitDelaysEachStepAndStepsScheduledBeforeAStopStillRun) {
  Ground(-50, 50);
  auto* mover = Ball();
  mover->initialWait = 1.0f;
  mover->totalLife = 0.0f;
  mover->stopped = true;
  body->set_constraints(engine::RigidbodyConstraints::FreezeRotation |
                        engine::RigidbodyConstraints::FreezePositionZ);
  Step(20);  // settled on the ground
  const float start = X(ball);
  mover->StartMovement();
  StepSeconds(0.9f);
  EXPECT_NEAR(X(ball), start, 0.001f);
  StepSeconds(0.5f);
  EXPECT_LT(X(ball), start - 0.2f);  // pushed since 1 s after the release

  // Stopping zeroes the velocity on every step, but the pushes scheduled during the last second
  // still come: the ball goes on for about a second, then holds.
  mover->StopMovement();
  const float atStop = X(ball);
  StepSeconds(0.8f);
  EXPECT_LT(X(ball), atStop - 0.3f);
  StepSeconds(0.4f);
  const float settled = X(ball);
  StepSeconds(0.5f);
  EXPECT_NEAR(X(ball), settled, 0.001f);
}

TEST_F(OnAxisTest, BlockingRaysHoldItOnlyAgainstTheirLayers) {
  struct Case {
    const char* name;
    int wallLayer;
    bool held;
  };
  for (const Case& c : {Case{"wall on the mask", Layers::kGround, true},
                        Case{"wall on another layer", Layers::kDefault, false}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    auto* mover = Ball();
    ball->transform().set_eulerAngles({0, 90, 0});  // facing +x, towards the wall
    body->set_useGravity(false);
    mover->useVelocity = true;
    mover->totalLife = 0.0f;
    mover->layerToCheckCollision = Layers::Mask(Layers::kGround);
    mover->maxDistance = 3.0f;
    mover->collisionCheckPoints.emplace_back(Point("Eye", {5.4f, 0.3f, 0}, &ball->transform()));
    auto* wall = engine::GameObject::Create("Wall");
    wall->set_layer(c.wallLayer);
    wall->transform().set_position({7.5f, 0, 0});
    wall->AddComponent<engine::BoxCollider>()->set_size({0.2f, 4, 2});
    StepSeconds(0.5f);
    EXPECT_EQ(mover->collided, c.held);
    EXPECT_EQ(X(ball) > 5.5f, !c.held);
  }
}

TEST_F(OnAxisTest, BadSetUpNeverMovesIt) {
  {
    auto* mover = Ball();
    mover->rigidbodyToMove = nullptr;
    Step();
    mover->StartMovement();
    body->set_useGravity(false);
    StepSeconds(1.0f);
    EXPECT_NEAR(X(ball), 5.0f, 0.001f);
  }
  {
    auto* mover = Ball(-5.0f);
    body->set_useGravity(false);
    mover->axis = Axis::XY;
    StepSeconds(1.0f);
    EXPECT_NEAR(X(ball), -5.0f, 0.001f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "field 'axis' is 3"));
  }
}

// ---------------------------------------------------------------------------------------------
// Balance

class BalanceTest : public MovablesTest {
 public:
  static constexpr float kHigh = 3.0f;
  static constexpr float kLow = 1.0f;
  static constexpr float kNeutral = 2.0f;

  // Two platforms at x = 0 and x = 6, at the neutral height, each weighing what is on it
  // (crates and the dog only).
  void Build(bool pivots) {
    loads.clear();  // from an earlier case's engine
    manager = engine::GameObject::Create("Balance")->AddComponent<CoordinatedPlatformsManager>();
    manager->high = Point("High", {3, kHigh, 0});
    manager->low = Point("Low", {3, kLow, 0});
    manager->neutral = Point("Neutral", {3, kNeutral, 0});
    for (int i = 0; i < 2; ++i) {
      const float x = 6.0f * static_cast<float>(i);
      auto p = MakePlatform("Platform" + std::to_string(i), {x, kNeutral, 0});
      plat[i] = p.root;
      auto* weight = p.root->AddComponent<WeightManager>();
      weight->tagsToConsider = {"Crate", "Player"};
      weight->detectionCollider = p.ride;
      weights[i] = weight;
      if (pivots) {
        auto* pivot = p.root->AddComponent<MovablePivot>();
        auto* low = Point("low", {x, kLow, 0});
        auto* mid = Point("mid", {x, kNeutral, 0});
        auto* high = Point("high", {x, kHigh, 0});
        pivot->orderedList = {low, mid, high};
        pivot->bottomPoint = low;
        pivot->middlePoint = mid;
        pivot->topPoint = high;
        pivot->stopped = true;
      } else {
        p.root->AddComponent<MovableToPoint>()->stopped = true;
      }
      manager->platforms.emplace_back(p.root);
    }
  }
  void Load(int i, float mass) {
    if (mass <= 0.0f) return;
    loads.push_back(Crate("Load" + std::to_string(i), {X(plat[i]), kNeutral + 0.5f, 0}, mass));
  }
  // Re-evaluates and runs until both platforms have arrived.
  void Evaluate() {
    manager->EvaluateCoordinatedPositions();
    StepSeconds(1.5f);
  }

  CoordinatedPlatformsManager* manager = nullptr;
  engine::GameObject* plat[2] = {nullptr, nullptr};
  WeightManager* weights[2] = {nullptr, nullptr};
  std::vector<engine::GameObject*> loads;
};

TEST_F(BalanceTest, HeavierSideGoesDownLighterUpEqualLoadsLevel) {
  struct Case {
    const char* name;
    float mass0, mass1;
    float height0, height1;
  };
  const std::vector<Case> cases = {
      {"second heavier", 1, 2, kHigh, kLow},
      {"first heavier", 2, 1, kLow, kHigh},
      {"equal loads", 1.5f, 1.5f, kNeutral, kNeutral},
      {"nobody", 0, 0, kNeutral, kNeutral},
      {"one side only", 0, 1, kHigh, kLow},
  };
  for (bool pivots : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(pivots ? "pivots, " : "point movers, ") + c.name);
      TearDown();
      SetUp();
      Build(pivots);
      Load(0, c.mass0);
      Load(1, c.mass1);
      Step(30);  // the loads settle
      Evaluate();
      EXPECT_FLOAT_EQ(weights[0]->currentWeight, c.mass0);
      EXPECT_FLOAT_EQ(weights[1]->currentWeight, c.mass1);
      EXPECT_NEAR(Y(plat[0]), c.height0, 0.02f);
      EXPECT_NEAR(Y(plat[1]), c.height1, 0.02f);
      EXPECT_NEAR(X(plat[1]), 6.0f, 0.001f);  // only the height changes
      EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
  }
}

TEST_F(BalanceTest, TakingTheLoadsOffBringsBothBackToNeutral) {
  for (bool pivots : {false, true}) {
    SCOPED_TRACE(pivots ? "pivots" : "point movers");
    TearDown();
    SetUp();
    Build(pivots);
    Load(0, 1);
    Load(1, 2);
    Step(30);
    Evaluate();
    ASSERT_NEAR(Y(plat[1]), kLow, 0.02f);
    for (auto* load : loads) load->SetActive(false);  // taken off without leaving the volume
    Step();
    Evaluate();
    EXPECT_FLOAT_EQ(weights[0]->currentWeight, 0.0f);
    EXPECT_FLOAT_EQ(weights[1]->currentWeight, 0.0f);
    EXPECT_NEAR(Y(plat[0]), kNeutral, 0.02f);
    EXPECT_NEAR(Y(plat[1]), kNeutral, 0.02f);
  }
}

// Without a tag filter everything with a body counts, except the platform itself (its solid
// box and its weighing volume are in the examined box too).
TEST_F(BalanceTest, APlatformNeverWeighsItself) {
  Build(false);
  for (auto* weight : weights) weight->tagsToConsider.clear();
  Load(1, 2);
  Step(30);
  Evaluate();
  EXPECT_FLOAT_EQ(weights[0]->currentWeight, 0.0f);
  EXPECT_FLOAT_EQ(weights[1]->currentWeight, 2.0f);
  EXPECT_NEAR(Y(plat[1]), kLow, 0.02f);
}

TEST_F(BalanceTest, TheDogStandInWeighsLikeAnyBody) {
  Build(false);
  engine::GameObject* dog = DogStandIn({0, kNeutral + 0.7f, 0});
  dog->GetComponent<engine::Rigidbody>()->set_mass(3.0f);
  Load(1, 1);
  Step(30);
  Evaluate();
  EXPECT_NEAR(Y(plat[0]), kLow, 0.02f);
  EXPECT_NEAR(Y(dog), kLow + 0.6f, 0.05f);  // rode down on it
}

TEST_F(BalanceTest, ConfigurationErrorsLeaveTheBalanceStill) {
  struct Case {
    const char* name;
    std::function<void(BalanceTest&)> spoil;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"three platforms",
       [](BalanceTest& t) {
         t.manager->platforms.emplace_back(engine::GameObject::Create("Third"));
       },
       "Invalid Parameters. More than 2 coordinated objects is not supported."},
      {"both kinds",
       [](BalanceTest& t) { t.plat[1]->AddComponent<MovablePivot>()->stopped = true; },
       "Invalid parameters. Please configure only MoveToPoint scripts or MovableWaypoints, both "
       "at the same time is not supported."},
      {"a weight manager missing", [](BalanceTest& t) { engine::DestroyImmediate(t.weights[1]); },
       "Invalid parameters. Not all platforms have WeightManager scripts configured."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Build(false);
    c.spoil(*this);
    Load(1, 2);
    Step(30);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message));
    EXPECT_FALSE(manager->configured());
    Evaluate();
    EXPECT_NEAR(Y(plat[0]), kNeutral, 0.001f);
    EXPECT_NEAR(Y(plat[1]), kNeutral, 0.001f);
  }
}

}  // namespace
}  // namespace zg::testing

namespace zg::testing {
namespace {

// ---------------------------------------------------------------------------------------------
// The templates with the game's dog

class TemplatesTest : public MovablesTest {
 protected:
  engine::GameObject* Place(const std::string& name, const Vector3& at) {
    engine::GameObject* made =
        engine::Instantiate(engine::TemplateRef{name}, at, engine::IdentityRotation());
    EXPECT_NE(made, nullptr) << name;
    return made;
  }
  static engine::GameObject* Child(engine::GameObject* root, const std::string& path) {
    engine::Transform* found = root->transform().Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found != nullptr ? &found->gameObject() : nullptr;
  }
  void SetUp() override {
    MovablesTest::SetUp();
    Ground(-20, 140);
  }
  void TearDown() override {
    engine::Input::state().SetAxis("Horizontal", 0.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    MovablesTest::TearDown();
  }
};

TEST_F(TemplatesTest, TheMovingPlatformCarriesTheDogUpItsRoute) {
  engine::GameObject* root = Place("MovingPlatform", {0, 0.2f, 0});
  engine::GameObject* plank = Child(root, "Platform");
  engine::GameObject* dog = RealDog({0, 0.45f, 0});
  StepSeconds(0.5f);
  EXPECT_EQ(dog->transform().parent(), &plank->transform());
  ASSERT_TRUE(StepUntil([&] { return Y(plank) > 2.69f; }, 300));  // 6.5 units at 1.5 units/s
  EXPECT_NEAR(Y(dog), Y(plank) + 0.2f, 0.1f);
  EXPECT_NEAR(X(dog), X(plank), 0.3f);
}

TEST_F(TemplatesTest, TheCarryingPlatformLeavesWithTheDogAndWaitsWhereItGetsOff) {
  engine::GameObject* root = Place("CarryingPlatform", {0, 0.2f, 0});
  engine::GameObject* ferry = Child(root, "Ferry");
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(X(ferry), 0.0f);  // waits for a rider
  engine::GameObject* dog = RealDog({0, 0.45f, 0});
  ASSERT_TRUE(StepUntil([&] { return X(ferry) > 7.99f; }, 400));
  EXPECT_NEAR(X(dog), 8.0f, 0.3f);
  engine::Input::state().SetAxis("Horizontal", 1.0f);  // runs off at the far stop
  ASSERT_TRUE(StepUntil([&] { return X(dog) > 11.0f; }, 200));
  engine::Input::state().SetAxis("Horizontal", 0.0f);
  StepSeconds(6.0f);
  EXPECT_NEAR(X(ferry), 8.0f, 0.01f);  // stopped at the next stop after the dog stepped off
  EXPECT_EQ(dog->transform().parent(), nullptr);
}

TEST_F(TemplatesTest, TheBalanceAndTheLiftSinkUnderTheDogAndLevelWhenItLeaves) {
  struct Case {
    const char* name;
    const char* left;
    const char* right;
    float bottom, middle, top;
  };
  for (const Case& c : {Case{"Balance", "Left pan", "Right pan", 0.2f, 1.5f, 3.0f},
                        Case{"Lift", "Lift cage", "Counterweight cage", 0.2f, 1.6f, 3.4f}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    engine::GameObject* root = Place(c.name, {0, 0, 0});
    engine::GameObject* left = Child(root, c.left);
    engine::GameObject* right = Child(root, c.right);
    Step(2);
    engine::GameObject* dog = RealDog({X(left), c.middle + 0.25f, 0});
    StepSeconds(3.0f);
    EXPECT_NEAR(Y(left), c.bottom, 0.02f);
    EXPECT_NEAR(Y(right), c.top, 0.02f);
    dog->transform().SetParent(nullptr, true);
    dog->transform().set_position({-10, 0.05f, 0});  // gone
    StepSeconds(3.0f);
    EXPECT_NEAR(Y(left), c.middle, 0.02f);
    EXPECT_NEAR(Y(right), c.middle, 0.02f);
  }
}

TEST_F(TemplatesTest, TheRollingLogIsReleasedWhenTheDogComes) {
  engine::GameObject* root = Place("RollingLog", {10, 0, 0});
  engine::GameObject* log_ = Child(root, "Log");
  StepSeconds(1.0f);
  EXPECT_NEAR(X(log_), 10.0f, 0.01f);
  RealDog({3, 0.05f, 0});  // inside the release zone
  StepSeconds(1.0f);
  EXPECT_LT(X(log_), 9.0f);
}

TEST_F(TemplatesTest, ThePuzzleOpensItsGateWhenTheSwitchesArePressedInOrder) {
  engine::GameObject* root = Place("Puzzle", {0, 0, 0});
  engine::GameObject* gate = Child(root, "Gate");
  engine::GameObject* dog = RealDog({-3, 0.05f, 0});
  Step(5);
  auto press = [&](float x) {
    dog->transform().set_position({x, 0.05f, 0});
    Step(5);
    dog->transform().set_position({x - 1.5f, 0.05f, 0});
    Step(5);
  };
  press(3.0f);  // the second switch first: starts over
  press(0.0f);
  press(3.0f);
  StepSeconds(1.0f);
  EXPECT_NEAR(Y(gate), 1.5f, 0.01f);
  press(6.0f);
  StepSeconds(3.0f);
  EXPECT_NEAR(Y(gate), 4.6f, 0.01f);
}

TEST_F(TemplatesTest, TheRevealGroupShowsItsStepsThenTheyBlinkAway) {
  engine::GameObject* root = Place("RevealGroup", {0, 0, 0});
  engine::GameObject* steps = Child(root, "Shown steps");
  engine::GameObject* sign = Child(root, "Hidden sign");
  Step(2);
  EXPECT_FALSE(steps->activeSelf());
  RealDog({0, 0.05f, 0});
  StepSeconds(0.5f);
  EXPECT_TRUE(steps->activeSelf());
  EXPECT_FALSE(sign->activeSelf());
  engine::GameObject* first = Child(root, "Shown steps/Step 1");
  EXPECT_TRUE(first->activeSelf());
  StepSeconds(5.0f);
  EXPECT_FALSE(first->activeSelf());
}

TEST_F(TemplatesTest, TheCourseSegmentBuildsAndRunsQuietly) {
  ASSERT_NE(Place("Course_Movables", {0, 0, 0}), nullptr);
  RealDog({2, 0.05f, 0});
  StepSeconds(3.0f);
  EXPECT_NE(_02_Scripts::Player::PlayerBehaviour::Instance(), nullptr);
}

}  // namespace
}  // namespace zg::testing

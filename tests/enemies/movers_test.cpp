// The enemies' movers in real frames: the rage bird's curves and flight, the chaser, the
// falling obstacle that breaks, the pieces that return for reuse and the fixed orientation.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/falling_obstacle_behaviour.h"
#include "enemies/force_rotation.h"
#include "enemies/movable_spawned_object.h"
#include "enemies/move_towards_player.h"
#include "enemies/rage_bird_behaviour.h"
#include "environment/helpers/collider_events_behaviour.h"
#include "environment/spawners/spawned_object.h"
#include "platform/base/log.h"
#include "support/dog_level.h"

namespace zg::testing {
namespace {

using _02_Scripts::Enemies::FallingObstacleBehaviour;
using _02_Scripts::Enemies::ForceRotation;
using _02_Scripts::Enemies::MovableSpawnedObject;
using _02_Scripts::Enemies::MoveTowardsPlayer;
using _02_Scripts::Enemies::RageBirdBehaviour;
using _02_Scripts::Environment::SpawnedObject;
using _02_Scripts::General::ColliderEventsBehaviour;
using engine::GameObject;
using engine::Vector3;

class MoversTest : public SmallLevel {
 protected:
  MoversTest() : SmallLevel("movers") {}

  static engine::Transform* Point(const char* name, Vector3 at) {
    GameObject* point = GameObject::Create(name);
    point->transform().set_position(at);
    return &point->transform();
  }

  // A bird perched at (0, 5) that swoops to (5, 0) and leaves to (12, 6); its trigger zone
  // covers x 4..6 on the ground.
  RageBirdBehaviour* MakeBird(Vector3 approachEnd = {5, 0, 0}) {
    GameObject* root = GameObject::Create("Rage bird");
    auto* bird = root->AddComponent<RageBirdBehaviour>();
    bird->Bird = GameObject::Create("Bird");
    bird->Bird->transform().SetParent(&root->transform(), false);
    bird->Bird->transform().set_position({0, 5, 0});
    bird->BirdAttackPoint = Point("Attack", {5, 0, 0});
    bird->BirdExitPoint = Point("Exit", {12, 6, 0});
    bird->aproachA.point0Director = Point("A start", {0, 5, 0});
    bird->aproachA.point0 = Point("A bend 1", {0, 0, 0});
    bird->aproachA.point1Director = Point("A bend 2", {3, 0, 0});
    bird->aproachA.point1 = Point("A end", approachEnd);
    bird->aproachB.point0Director = Point("B start", {5, 0, 0});
    bird->aproachB.point0 = Point("B bend 1", {8, 0, 0});
    bird->aproachB.point1Director = Point("B bend 2", {12, 2, 0});
    bird->aproachB.point1 = bird->BirdExitPoint;
    bird->birdSpeed = 1.0f;
    bird->birdSpeedExit = 2.0f;
    GameObject* zone = GameObject::Create("Bird zone");
    zone->set_layer(Layers::kTrigger);
    zone->transform().set_position({5, 1, 0});
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->set_size({2, 2, 4});
    box->set_isTrigger(true);
    bird->birdCollider = zone->AddComponent<ColliderEventsBehaviour>();
    return bird;
  }
};

TEST_F(MoversTest, BezierStartsAtTheFirstDirectorEndsAtTheLastPointAndIsSampledEvenly) {
  const Vector3 a{0, 5, 0}, b{0, 0, 0}, c{3, 0, 0}, d{5, 0, 0};
  // Arguments in the order (p0Director, p0, p1Director, p1): the curve runs from p0 to
  // p1Director, pulled by p0Director and p1.
  EXPECT_EQ(RageBirdBehaviour::GetBezierPosition(a, b, c, d, 0.0f), b);
  EXPECT_EQ(RageBirdBehaviour::GetBezierPosition(a, b, c, d, 1.0f), c);
  const Vector3 mid = RageBirdBehaviour::GetBezierPosition(a, b, c, d, 0.5f);
  EXPECT_NEAR(mid.x, 0.375f * 5 + 0.125f * 3, 1e-5f);
  EXPECT_NEAR(mid.y, 0.375f * 5, 1e-5f);

  RageBirdBehaviour* bird = MakeBird();
  RageBirdBehaviour::PointBezier2Points& curve = bird->aproachA;
  curve.resolution = 4;
  curve.Recalculate();
  ASSERT_EQ(curve.points.size(), 5U) << "resolution + 1 samples";
  EXPECT_EQ(curve.points.front(), (Vector3{0, 5, 0})) << "starts at point0Director";
  EXPECT_EQ(curve.points.back(), (Vector3{5, 0, 0})) << "ends at point1";
  EXPECT_EQ(curve.points[2], curve.Evaluate(0.5f));
  float length = 0.0f;
  for (std::size_t i = 1; i < curve.points.size(); ++i) {
    length += glm::distance(curve.points[i - 1], curve.points[i]);
  }
  EXPECT_NEAR(curve.totalDistance, length, 1e-4f);
  curve.point1.reset();
  curve.Recalculate();
  EXPECT_TRUE(curve.points.empty()) << "an incomplete curve has no samples";
}

// The dog's body entering the zone starts the attack once: the bird flies the approach in
// 1 / birdSpeed seconds, goes on at a tenth of the exit curve, and removes the whole piece at
// the exit point. A second entry or a bark on the way changes nothing; the bark collider alone
// never starts it.
TEST_F(MoversTest, BirdFliesInAndOutOncePerTriggerOnlyForTheDogsBody) {
  RageBirdBehaviour* bird = MakeBird();
  engine::Ref<GameObject> root = &bird->gameObject();
  engine::Ref<GameObject> flyer = bird->Bird;
  GameObject* bark = GameObject::Create("Bark area");  // untagged, like the dog's bark
  bark->set_layer(Layers::kBark);
  bark->transform().set_position({-10, 1, 0});
  bark->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
  bark->AddComponent<engine::SphereCollider>()->set_isTrigger(true);
  GameObject* dog = DogStandIn({-10, 1, 0});
  Step(2);
  bark->transform().set_position({5, 1, 0});
  Step(5);
  EXPECT_FALSE(bird->triggered) << "the bark alone does not start the attack";
  EXPECT_EQ(flyer->transform().position(), (Vector3{0, 5, 0}));

  dog->transform().set_position({5, 1, 0});
  Step(1);
  ASSERT_TRUE(bird->triggered);
  std::vector<float> counters;
  float lastY = flyer->transform().position().y;
  bool descending = true;
  for (int frame = 0; frame < 40 && !bird->attackPointReached; ++frame) {
    if (frame == 10) {
      // Out of the zone and in again, and a bark: the flight goes on as it was.
      dog->transform().set_position({-10, 1, 0});
      Step(1);
      dog->transform().set_position({5, 1, 0});
      bird->triggered = true;
    }
    Step(1);
    if (bird->attackPointReached) break;
    counters.push_back(bird->animCounter());
    descending = descending && flyer->transform().position().y <= lastY + 1e-4f;
    lastY = flyer->transform().position().y;
  }
  EXPECT_TRUE(descending) << "the approach comes down towards the attack point";
  for (std::size_t i = 1; i < counters.size(); ++i) EXPECT_GE(counters[i], counters[i - 1]);
  ASSERT_TRUE(bird->attackPointReached) << "about a second of approach at birdSpeed 1";
  EXPECT_NEAR(static_cast<float>(counters.size()), 29.0f, 1.0f)
      << "a second of frames to the end of the curve, then the arrival";
  EXPECT_FLOAT_EQ(counters.back(), 1.0f);
  const Vector3 exitStart = bird->aproachB.Evaluate(RageBirdBehaviour::kExitStart + 2.0f / 30.0f);
  EXPECT_NEAR(glm::distance(flyer->transform().position(), exitStart), 0.0f, 1e-4f)
      << "the exit goes on from a tenth of its curve in the same frame";
  ASSERT_TRUE(StepUntil([&] { return !root; }, 30)) << "removed at the exit point";
  EXPECT_FALSE(flyer);
}

TEST_F(MoversTest, BirdWhoseApproachMissesTheAttackPointStaysAtTheCurvesEnd) {
  RageBirdBehaviour* bird = MakeBird({5, 2, 0});
  engine::Ref<GameObject> root = &bird->gameObject();
  Step(1);
  bird->triggered = true;
  Step(90);
  EXPECT_FALSE(bird->attackPointReached);
  EXPECT_FLOAT_EQ(bird->animCounter(), 1.0f);
  EXPECT_EQ(bird->Bird->transform().position(), (Vector3{5, 2, 0}));
  EXPECT_TRUE(root) << "it never exits";
}

// The chaser closes in on the dog; its picture faces the dog (scale x 1 with the dog on its
// left, -1 otherwise) and keeps its world orientation while the body turns.
TEST_F(MoversTest, ChaserTurnsToTheDogFacesItAndKeepsItsPictureUpright) {
  GameObject* dog = DogStandIn({-6, 1, 0});
  GameObject* chaser = GameObject::Create("Chaser");
  chaser->transform().set_position({0, 1, 0});
  auto* move = chaser->AddComponent<MoveTowardsPlayer>();
  move->changeScale = true;
  GameObject* art = GameObject::Create("Art");
  art->transform().SetParent(&chaser->transform(), false);
  art->AddComponent<ForceRotation>();
  move->scaleToChange = &art->transform();
  Step(1);
  ASSERT_EQ(move->target(), &dog->transform());

  struct Case {
    float dogX;
    float scaleX;
  };
  for (const Case& c : {Case{-6, 1}, Case{8, -1}}) {
    SCOPED_TRACE(c.dogX);
    dog->transform().set_position({c.dogX, 1, 0});
    const float before = std::abs(c.dogX - chaser->transform().position().x);
    Step(60);
    EXPECT_LT(std::abs(c.dogX - chaser->transform().position().x), before - 1.0f);
    EXPECT_FLOAT_EQ(art->transform().localScale().x, c.scaleX);
    EXPECT_NEAR(glm::dot(chaser->transform().forward(), Vector3{c.dogX > 0 ? 1.f : -1.f, 0, 0}),
                1.0f, 0.1f)
        << "the body has turned to the dog";
    EXPECT_NEAR(glm::dot(art->transform().rotation(), engine::IdentityRotation()), 1.0f, 1e-4f)
        << "the picture keeps its orientation";
  }
}

TEST_F(MoversTest, ChaserWithoutADogWarnsAndStays) {
  engine::LogCapture log;
  GameObject* chaser = GameObject::Create("Chaser");
  chaser->AddComponent<MoveTowardsPlayer>();
  Step(10);
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Warning, "Unable to find player (no object tagged Player)"));
  EXPECT_EQ(chaser->transform().position(), (Vector3{0, 0, 0}));
}

// A crate dropped from a height: landing at a relative speed of 5 or less keeps it whole; a
// harder landing puts its broken version in its place (pieces back in order), tells the pooled
// object it belongs to and takes the crate out of play.
TEST_F(MoversTest, CrateBreaksOnlyOnAHardLanding) {
  struct Case {
    float height;
    bool breaks;
  };
  for (const Case& c : {Case{1.0f, false}, Case{3.5f, true}}) {
    SCOPED_TRACE(c.height);
    if (c.height != 1.0f) Restart();
    Block("Ground", -10, 10, 0);
    GameObject* root = GameObject::Create("Pooled crate");
    auto* spawned = root->AddComponent<SpawnedObject>();
    GameObject* crate = GameObject::Create("Crate");
    crate->transform().SetParent(&root->transform(), false);
    crate->transform().set_position({0, c.height + 0.4f, 0});
    crate->AddComponent<engine::BoxCollider>()->set_size({0.8f, 0.8f, 0.8f});
    crate->AddComponent<engine::Rigidbody>();
    auto* obstacle = crate->AddComponent<FallingObstacleBehaviour>();
    GameObject* broken = GameObject::Create("Broken crate");
    broken->transform().SetParent(&root->transform(), false);
    broken->SetActive(false);
    GameObject* plank = GameObject::Create("Plank");
    plank->transform().SetParent(&broken->transform(), false);
    plank->transform().set_localPosition({0.3f, 0.2f, 0});
    auto* pieces = broken->AddComponent<MovableSpawnedObject>();
    pieces->pieces = {plank};
    broken->SetActive(true);  // records the plank's place
    broken->SetActive(false);
    plank->transform().set_localPosition({4, 4, 0});  // where the last break threw it
    obstacle->brokenObject = &broken->transform();
    spawned->children = {crate, broken};

    Step(45);
    EXPECT_EQ(obstacle->broken(), c.breaks);
    EXPECT_EQ(crate->activeSelf(), !c.breaks);
    EXPECT_EQ(broken->activeSelf(), c.breaks);
    EXPECT_EQ(spawned->inactiveChildren(), c.breaks ? 1U : 0U);
    if (c.breaks) {
      EXPECT_LT(broken->transform().position().y, 1.0f) << "where the crate landed";
      EXPECT_EQ(plank->transform().localPosition(), (Vector3{0.3f, 0.2f, 0}));
    }
  }
}

TEST_F(MoversTest, IgnoredLayersNeverBreakTheCrate) {
  Block("Water floor", -10, 10, 0, Layers::kWater);
  GameObject* crate = GameObject::Create("Crate");
  crate->transform().set_position({0, 4.4f, 0});
  crate->AddComponent<engine::BoxCollider>()->set_size({0.8f, 0.8f, 0.8f});
  crate->AddComponent<engine::Rigidbody>();
  auto* obstacle = crate->AddComponent<FallingObstacleBehaviour>();
  obstacle->ignoreLayer = Layers::Mask(Layers::kWater);
  obstacle->brokenObject = &GameObject::Create("Broken")->transform();
  obstacle->brokenObject->gameObject().SetActive(false);
  Step(45);
  EXPECT_FALSE(obstacle->broken());
  EXPECT_TRUE(crate->activeSelf());
}

}  // namespace
}  // namespace zg::testing

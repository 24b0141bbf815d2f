// The camera rules and the decorative pieces, driven through real frames and contacts with the
// dog of the game's template: targets brought into the camera and taken out by zones, on a
// timer and when they drift apart; boundary zones following the level; the emphasis sequence
// that stops the dog; a floating plank sinking under the dog; faces, backdrops, splashes.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "environment/camera/camera_rules.h"
#include "environment/decor/decor.h"
#include "environment/triggers/on_off_change_camera_target.h"
#include "hazards_fixture.h"
#include "platform/base/log.h"
#include "platform/camera/camera_rig.h"
#include "platform/camera/camera_zones.h"
#include "platform/core/component_registry.h"
#include "platform/core/input.h"
#include "platform/core/scene_loader.h"
#include "platform/rendering/camera.h"
#include "platform/rendering/renderer.h"

namespace zg::testing {
namespace {

using _02_Scripts::Backgrounds::BackgroundSmooth;
using _02_Scripts::Backgrounds::MovementRange;
using _02_Scripts::Camera::CameraEmphasis;
using _02_Scripts::Camera::CameraTargetManager;
using _02_Scripts::Camera::ChangeBoundariesSmooth;
using _02_Scripts::Camera::ChangeCameraProperty;
using _02_Scripts::Camera::SetCamera2DBoundaries;
using _02_Scripts::Characters::CharacterAttitude;
using _02_Scripts::Characters::MaterialOffset;
using _02_Scripts::Environment::WaterSplashSpawner;
using _02_Scripts::EventDriven::OnOffTriggerEvent::OnOffChangeCameraTarget;
using _02_Scripts::General::DetectionType;
using engine::Vector3;

class CameraRulesTest : public HazardLevelTest {
 protected:
  void SetUp() override {
    HazardLevelTest::SetUp();
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->set_tag("MainCamera");
    cameraObject->transform().set_position({0, 2, -10});
    cameraObject->AddComponent<engine::Camera>();
    rig = cameraObject->AddComponent<engine::CameraRig>();
  }

  // The dog, already held by the camera as the level camera holds it.
  void SpawnHeldDog(Vector3 feet) {
    SpawnDog(feet);
    rig->AddTarget(&dogObject->transform());
  }

  // A camera target at x (useSelf), 3 above the ground.
  static CameraTargetManager* Target(const std::string& name, float x) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform().set_position({x, 3, 0});
    return object->AddComponent<CameraTargetManager>();
  }

  ChangeCameraProperty* CameraZone(float x0, float x1, DetectionType type,
                                   const std::vector<CameraTargetManager*>& add,
                                   const std::vector<CameraTargetManager*>& remove = {}) {
    auto* zone = Zone("Camera zone", x0, x1, 0, 3)->AddComponent<ChangeCameraProperty>();
    zone->triggerType = type;
    for (auto* m : add) zone->targetsToAdd.emplace_back(m);
    for (auto* m : remove) zone->targetsToRemove.emplace_back(m);
    return zone;
  }

  const engine::CameraTarget* Held(const CameraTargetManager* m) const {
    return rig->GetTarget(m->targetToUse());
  }

  engine::CameraRig* rig = nullptr;
};

TEST_F(CameraRulesTest, EnterZoneAddsWithTheDefaultsAndExitZoneRemovesOverItsBlendOut) {
  CameraTargetManager* boss = Target("Boss", 12);
  CameraZone(3, 5, DetectionType::OnEnter, {boss});
  CameraZone(7, 9, DetectionType::OnExit, {}, {boss});
  SpawnHeldDog({0, 0.05f, 0});
  Step(2);
  EXPECT_TRUE(boss->IsTargetRemoved());

  MoveDog({4, 0.05f, 0});
  Step(2);
  const engine::CameraTarget* held = Held(boss);
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(boss->IsTargetAdded());
  EXPECT_FLOAT_EQ(held->goalHorizontal, 1.0f);
  EXPECT_FLOAT_EQ(held->goalVertical, 1.0f);
  EXPECT_FLOAT_EQ(held->offset.x, 0.0f);
  EXPECT_FLOAT_EQ(held->offset.y, 3.0f);
  EXPECT_FLOAT_EQ(held->blendDuration, 1.3f);
  EXPECT_LT(held->horizontalInfluence, 1.0f);  // still blending in
  Step(45);                                    // 1.5 s
  EXPECT_FLOAT_EQ(Held(boss)->horizontalInfluence, 1.0f);

  // Passing through the exit zone: nothing while inside, the blend-out on leaving.
  MoveDog({8, 0.05f, 0});
  Step(3);
  EXPECT_TRUE(boss->IsTargetAdded());
  MoveDog({11, 0.05f, 0});
  Step(2);
  ASSERT_NE(Held(boss), nullptr);
  EXPECT_TRUE(Held(boss)->removing);
  EXPECT_FLOAT_EQ(Held(boss)->blendDuration, 0.2f);
  EXPECT_TRUE(boss->IsTargetRemoved());
  Step(9);  // 0.3 s
  EXPECT_EQ(Held(boss), nullptr);
  EXPECT_NE(rig->GetTarget(&dogObject->transform()), nullptr);
}

TEST_F(CameraRulesTest, ExclusiveZoneDropsOtherManagedTargetsButNeverTheDog) {
  CameraTargetManager* puzzle = Target("Puzzle", 10);
  CameraTargetManager* chain = Target("Bone chain", 14);
  CameraTargetManager* boss = Target("Boss", 20);
  // An object held without a manager stays too: only managers take their targets out.
  engine::GameObject* loose = engine::GameObject::Create("Loose");
  SpawnHeldDog({0, 0.05f, 0});
  rig->AddTarget(&loose->transform());
  puzzle->AddTarget();
  chain->AddTarget();
  Step(2);
  ASSERT_TRUE(puzzle->IsTargetAdded());

  ChangeCameraProperty* zone = CameraZone(3, 5, DetectionType::OnEnter, {boss, chain});
  zone->exclusiveTargets = true;
  zone->Start();  // it remembers the targets to add at start
  MoveDog({4, 0.05f, 0});
  Step(2);
  EXPECT_TRUE(puzzle->IsTargetRemoved());
  EXPECT_TRUE(chain->IsTargetAdded());
  EXPECT_TRUE(boss->IsTargetAdded());
  EXPECT_NE(rig->GetTarget(&loose->transform()), nullptr);
  const engine::CameraTarget* dogTarget = rig->GetTarget(&dogObject->transform());
  ASSERT_NE(dogTarget, nullptr);
  EXPECT_FALSE(dogTarget->removing);
}

TEST_F(CameraRulesTest, ConsiderAreaAddsOnlyWhileTheDogIsInTheNotifyingZone) {
  CameraTargetManager* boss = Target("Boss", 12);
  boss->considerArea = true;
  CameraZone(3, 5, DetectionType::OnEnter, {boss});
  SpawnHeldDog({0, 0.05f, 0});
  Step(2);
  boss->AddTarget();  // asked from elsewhere while the dog is outside
  Step(1);
  EXPECT_TRUE(boss->IsTargetRemoved());

  // Entering tells the manager first, so the zone's own add goes through.
  MoveDog({4, 0.05f, 0});
  Step(2);
  EXPECT_TRUE(boss->isPlayerOn());
  EXPECT_TRUE(boss->IsTargetAdded());

  MoveDog({0, 0.05f, 0});
  Step(2);
  EXPECT_FALSE(boss->isPlayerOn());
  boss->RemoveTarget();
  Step(10);
  boss->AddTarget();
  Step(1);
  EXPECT_TRUE(boss->IsTargetRemoved());
}

TEST_F(CameraRulesTest, RemoveOnTimeTakesTheTargetOutAfterItsTimeAndAgainEachPeriod) {
  CameraTargetManager* chain = Target("Bone chain", 6);
  chain->removeOnTime = true;
  chain->timeBeforeRemoving = 1.0f;
  SpawnHeldDog({0, 0.05f, 0});
  chain->AddTarget();
  Step(27);  // 0.9 s
  EXPECT_TRUE(chain->IsTargetAdded());
  Step(6);  // 1.1 s
  EXPECT_TRUE(chain->IsTargetRemoved());
  Step(12);
  EXPECT_EQ(Held(chain), nullptr);

  // Added again, it goes again one period after the last attempt.
  chain->AddTarget();
  Step(20);
  EXPECT_TRUE(chain->IsTargetRemoved());
}

TEST_F(CameraRulesTest, TargetsDriftingApartLoseEveryTargetButTheDogs) {
  auto* smooth = rig->gameObject().AddComponent<ChangeBoundariesSmooth>();
  smooth->maxTargetsDistance = 15.0f;
  smooth->minTargetDistance = 0.5f;
  CameraTargetManager* boss = Target("Boss", 10);
  engine::GameObject* ghost = engine::GameObject::Create("Ghost dog");
  ghost->set_tag("GhostPlayer");
  SpawnHeldDog({0, 0.05f, 0});
  boss->AddTarget();
  rig->AddTarget(&ghost->transform());
  Step(3);
  ASSERT_TRUE(boss->IsTargetAdded());  // 10 apart: kept

  boss->transform().set_position({18, 3, 0});
  Step(1);
  EXPECT_EQ(Held(boss), nullptr);  // dropped at once, no blend-out
  EXPECT_NE(rig->GetTarget(&dogObject->transform()), nullptr);
  EXPECT_NE(rig->GetTarget(&ghost->transform()), nullptr);

  // Without a rig on its object the component reports it and stops.
  engine::LogCapture log;
  auto* stray = engine::GameObject::Create("Stray")->AddComponent<ChangeBoundariesSmooth>();
  Step(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ChangeBoundariesSmooth on 'Stray'"));
  EXPECT_FALSE(stray->enabled());
}

TEST_F(CameraRulesTest, BoundaryZoneFollowsTheLevelsSidesItIsSetTo) {
  rig->boundaries = {.useLeft = true,
                     .left = -5,
                     .useRight = true,
                     .right = 90,
                     .useTop = false,
                     .top = 0,
                     .useBottom = true,
                     .bottom = -3};
  engine::GameObject* zoneObject = Zone("Bounds", 10, 12, 0, 8);
  auto* zone = zoneObject->AddComponent<engine::CameraBoundaryZone>();
  zone->boundaries = {.useBottom = true, .bottom = -1};
  zoneObject->AddComponent<SetCamera2DBoundaries>();  // left, right, top follow; bottom not
  Step(1);
  const engine::CameraBoundaries& b = zone->boundaries;
  EXPECT_TRUE(b.useLeft);
  EXPECT_FLOAT_EQ(b.left, -5.0f);
  EXPECT_TRUE(b.useRight);
  EXPECT_FLOAT_EQ(b.right, 90.0f);
  EXPECT_FALSE(b.useTop);  // the level does not use its top
  EXPECT_TRUE(b.useBottom);
  EXPECT_FLOAT_EQ(b.bottom, -1.0f);  // its own, not the level's
}

TEST_F(CameraRulesTest, EmphasisStopsTheDogForItsSequenceOncePerLevel) {
  engine::GameObject* zoneObject = Zone("Emphasis", 3, 4, 0, 3);
  auto* cinematics = zoneObject->AddComponent<engine::CameraCinematics>();
  engine::GameObject* lookAt = engine::GameObject::Create("Look here");
  lookAt->transform().set_position({14, 3, 0});
  cinematics->points = {&lookAt->transform()};
  cinematics->holdSeconds = 0.5f;
  auto* emphasis = zoneObject->AddComponent<CameraEmphasis>();
  emphasis->Cinematics = cinematics;
  emphasis->oneLife = true;
  SpawnHeldDog({0, 0.05f, 0});
  Steer(1.0f);
  ASSERT_TRUE(StepUntil([&] { return cinematics->isPlaying(); }, 60));
  EXPECT_TRUE(dog->frozen);
  const float stoppedAt = dogObject->transform().position().x;
  Step(15);
  EXPECT_NEAR(dogObject->transform().position().x, stoppedAt, 0.3f);
  ASSERT_TRUE(StepUntil([&] { return !cinematics->isPlaying(); }, 150));
  Step(1);
  EXPECT_FALSE(dog->frozen);
  Step(15);
  EXPECT_GT(dogObject->transform().position().x, stoppedAt + 1.0f);

  // Back through the zone: no second sequence.
  Steer(0.0f);
  MoveDog({2, 0.05f, 0});
  Step(3);
  MoveDog({3.5f, 0.05f, 0});
  Step(3);
  EXPECT_FALSE(cinematics->isPlaying());
  EXPECT_FALSE(dog->frozen);
}

TEST_F(CameraRulesTest, OnOffZoneDrivesARealManagerThroughItsInterface) {
  CameraTargetManager* boss = Target("Boss", 12);
  auto* onOff = Zone("On/off camera zone", 3, 5, 0, 3)->AddComponent<OnOffChangeCameraTarget>();
  onOff->positiveType = DetectionType::OnEnter;
  onOff->cameraTargetManager = boss;
  SpawnHeldDog({0, 0.05f, 0});
  Step(2);
  MoveDog({4, 0.05f, 0});
  Step(3);
  EXPECT_TRUE(boss->IsTargetAdded());
  MoveDog({0, 0.05f, 0});
  Step(3);
  EXPECT_TRUE(boss->IsTargetRemoved());
}

// Decor

class DecorTest : public HazardLevelTest {};

float PlankY(const engine::GameObject* plank) {
  return plank->transform().position().y;
}

TEST_F(DecorTest, FloatingPlankSinksUnderTheDogAndRisesWhenItLeaves) {
  // Open water beyond the end of the fixture's ground (which ends at 80).
  engine::GameObject* plank = engine::Instantiate(engine::TemplateRef{"FloatingPlatform"},
                                                  {90, 0, 0}, engine::IdentityRotation());
  ASSERT_NE(plank, nullptr);
  Step(60);  // settles at the water line
  const float resting = PlankY(plank);
  EXPECT_NEAR(resting, 0.0f, 0.1f);
  EXPECT_FALSE(plank->GetComponent<FloatingPlatform>()->isPlayerOn);

  SpawnDog({90, 0.6f, 0});
  Step(60);
  EXPECT_TRUE(plank->GetComponent<FloatingPlatform>()->isPlayerOn);
  const float loaded = PlankY(plank);
  EXPECT_LT(loaded, resting - 0.3f);
  EXPECT_NEAR(plank->transform().position().x, 90.0f, 1e-3f);  // it sinks straight down

  MoveDog({70, 0.05f, 0});
  Step(90);
  EXPECT_FALSE(plank->GetComponent<FloatingPlatform>()->isPlayerOn);
  EXPECT_NEAR(PlankY(plank), resting, 0.1f);
}

TEST_F(DecorTest, FacesChangeByActionAndEventAndBadNamesFailWithTheirMessages) {
  engine::GameObject* parrot = engine::GameObject::Create("Parrot");
  auto* face = parrot->AddComponent<engine::BoxRenderer>();
  auto* offsets = parrot->AddComponent<MaterialOffset>();
  offsets->materialToChange = face;
  offsets->offsetData = {{"calm", {0, 0}}, {"surprised", {0.3333f, 0}}, {"cross", {0.6667f, 0}}};
  auto* attitude = parrot->AddComponent<CharacterAttitude>();
  attitude->MaterialOffset = offsets;
  attitude->attitudeData = {{"talk", {{"start", "surprised"}, {"end", "calm"}}},
                            {"scold", {{"start", "calm"}}},
                            {"scold", {{"start", "cross"}, {"blank", ""}}}};

  attitude->TriggerAnimationOffset("talk.start");
  EXPECT_FLOAT_EQ(face->material().textureOffset.x, 0.3333f);
  attitude->TriggerAnimationOffset("scold.start");  // the last "scold" entry wins
  EXPECT_FLOAT_EQ(face->material().textureOffset.x, 0.6667f);

  struct Case {
    const char* text;
    const char* message;
  };
  const std::string format = "Invalid ActionEventName. Correct format is: actionName.eventName";
  for (const Case& c : std::vector<Case>{{"", format.c_str()},
                                         {"talk", format.c_str()},
                                         {".start", format.c_str()},
                                         {"talk.", format.c_str()},
                                         {"sing.start", "ActionName not found."},
                                         {"talk.middle", "EventName not found."},
                                         {"scold.blank", "EventName not found."}}) {
    try {
      attitude->TriggerAnimationOffset(c.text);
      ADD_FAILURE() << c.text << " did not fail";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.text;
    }
  }
  EXPECT_FLOAT_EQ(face->material().textureOffset.x, 0.6667f);  // unchanged by the failures
  EXPECT_THROW(offsets->ChangeOffset("sleepy"), std::invalid_argument);

  // From a clip, a bad name is an error line and the clip goes on.
  engine::LogCapture log;
  EXPECT_TRUE(engine::ComponentRegistry::Call(*attitude, "TriggerAnimationOffset",
                                              engine::Json("sing.start")));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ActionName not found."));

  offsets->HideMeshRenderer();  // neither renderer set: nothing happens
  offsets->characterRenderer = face;
  offsets->HideMeshRenderer();
  EXPECT_FALSE(face->enabled());
}

TEST_F(DecorTest, BackdropStepsUpPastEachRangeAndStaysAfterTheLast) {
  engine::GameObject* backdrop = engine::GameObject::Create("Backdrop");
  backdrop->transform().set_position({3, 0, 8});
  auto* smooth = backdrop->AddComponent<BackgroundSmooth>();
  smooth->ranges = {MovementRange{0, 2, 1}, MovementRange{0, 5, 4}};
  SpawnDog({0, 0.05f, 0});
  Step(2);
  EXPECT_FLOAT_EQ(backdrop->transform().position().y, 1.0f);
  EXPECT_FLOAT_EQ(backdrop->transform().position().x, 3.0f);
  MoveDog({0, 3, 0});
  Step(1);
  EXPECT_EQ(smooth->index(), 1);
  EXPECT_FLOAT_EQ(backdrop->transform().position().y, 4.0f);
  backdrop->transform().set_position({3, 7, 8});
  MoveDog({0, 6, 0});
  Step(1);
  EXPECT_FLOAT_EQ(backdrop->transform().position().y, 7.0f);  // past the last: left alone
}

TEST_F(DecorTest, LandingInWaterSplashesAtTheDogAndTheSplashGoesAfterThreeSeconds) {
  engine::GameObject* pond = Zone("Pond", 4, 10, -1, 0.3f);
  auto* spawner = pond->AddComponent<WaterSplashSpawner>();
  spawner->splash = engine::TemplateRef{"WaterSplash"};
  SpawnDog({6, 2, 0});
  ASSERT_TRUE(StepUntil([] { return engine::GameObject::Find("Water splash") != nullptr; }, 60));
  engine::GameObject* splash = engine::GameObject::Find("Water splash");
  EXPECT_NEAR(splash->transform().position().x, dogObject->transform().position().x, 0.3f);
  EXPECT_FLOAT_EQ(splash->transform().position().y, -1.45f);
  engine::Ref<engine::GameObject> made(splash);
  Step(95);
  EXPECT_FALSE(made);
}

TEST_F(DecorTest, OneFingerDraggingOverTheModelTurnsIt) {
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->set_tag("MainCamera");
  cameraObject->transform().set_position({0, 0, -10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  engine::GameObject* globe = engine::GameObject::Create("Globe");
  globe->transform().set_position({0, 0, 0});
  auto* ball = globe->AddComponent<engine::SphereCollider>();
  ball->set_radius(1.5f);
  auto* rotate = globe->AddComponent<_02_Scripts::General::RotateWorld>();
  rotate->targetObject = globe;
  rotate->distance = 30.0f;
  rotate->rotationRate = 0.5f;
  const engine::Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
  auto push = [](engine::PointerEvent::Kind kind, float x, float y, int id = 0) {
    engine::Input::state().PushPointer({kind, {x, y}, id});
  };
  using Kind = engine::PointerEvent::Kind;
  Step(1);
  // The frame's touches turn the model at the next physics step.
  push(Kind::Down, centre.x, centre.y);
  Step(2);
  EXPECT_FALSE(rotate->wasRotating());
  push(Kind::Move, centre.x + 20, centre.y);
  Step(2);
  EXPECT_TRUE(rotate->wasRotating());
  // 20 pixels right at 0.5 degrees a pixel: -10 degrees about y.
  auto facing = [globe] { return (globe->transform().rotation() * engine::Vector3{0, 0, 1}).x; };
  const float turned = std::sin(glm::radians(-10.0f));
  EXPECT_NEAR(facing(), turned, 0.01f);

  // A second finger stops the turning; a drag that misses the model does nothing.
  push(Kind::Down, centre.x, centre.y, 1);
  push(Kind::Move, centre.x + 40, centre.y);
  Step(2);
  EXPECT_NEAR(facing(), turned, 0.01f);
  push(Kind::Up, centre.x, centre.y, 1);
  push(Kind::Up, centre.x, centre.y, 0);
  Step(2);
  push(Kind::Down, 5, 5);
  push(Kind::Move, 45, 5);
  Step(2);
  EXPECT_NEAR(facing(), turned, 0.01f);
}

}  // namespace
}  // namespace zg::testing

// The camera rig: following weighted targets, boundaries and their smooth changes, zoom to fit,
// shakes, screen transitions and camera sequences.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/camera/camera_rig.h"
#include "platform/camera/camera_zones.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/rendering/camera.h"
#include "platform/rendering/display.h"
#include "platform/rendering/render_image.h"
#include "platform/rendering/render_system.h"
#include "platform/rendering/renderer.h"
#include "support/headless_picture.h"

namespace zg::engine {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

// Without a display the picture is 1280×720: at size 5 the view is 17.78 × 10 units.
class CameraRigTest : public ::testing::Test {
 public:
  void SetUp() override {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->set_tag("MainCamera");
    eye->transform().set_position({0, 0, -10});
    camera = eye->AddComponent<Camera>();
    rig = eye->AddComponent<CameraRig>();
    rig->horizontalSmoothness = 0;
    rig->verticalSmoothness = 0;
  }

  Transform* Target(const char* name, Vector3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform().set_position(at);
    return &go->transform();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame - 1e-3f))); }

  Vector2 Eye() const {
    const Vector3 p = camera->transform().position();
    return {p.x, p.y};
  }
  float HalfWidth() const { return camera->orthographicSize * camera->aspect(); }

  Engine engine;
  Camera* camera = nullptr;
  CameraRig* rig = nullptr;
};

TEST_F(CameraRigTest, FollowsTheInfluenceWeightedMidPointOfItsTargets) {
  struct Spot {
    Vector3 at;
    float h;
    float v;
  };
  struct Case {
    const char* name;
    std::vector<Spot> targets;
    Vector2 offset;
    bool followX;
    Vector2 expected;
  };
  const std::vector<Case> cases = {
      {"one target", {{{3, 2, 0}, 1, 1}}, {0, 0}, true, {3, 2}},
      {"two targets", {{{0, 0, 0}, 1, 1}, {{10, 4, 0}, 1, 1}}, {0, 0}, true, {5, 2}},
      {"vertical influence 0 leaves y to the other",
       {{{0, 0, 0}, 1, 1}, {{10, 4, 0}, 1, 0}},
       {0, 0},
       true,
       {5, 0}},
      {"weights", {{{0, 0, 0}, 1, 1}, {{8, 8, 0}, 3, 1}}, {0, 0}, true, {6, 4}},
      {"with an offset", {{{3, 2, 0}, 1, 1}}, {1, -1}, true, {4, 1}},
      {"not following x", {{{3, 2, 0}, 1, 1}}, {0, 0}, false, {0, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    camera->transform().set_position({0, 0, -10});
    Step();  // back at rest with no targets
    rig->offset = c.offset;
    rig->followHorizontal = c.followX;
    std::vector<Transform*> made;
    for (const auto& t : c.targets) {
      made.push_back(Target("T", t.at));
      rig->AddTarget(made.back(), t.h, t.v);
    }
    Step();
    EXPECT_NEAR(Eye().x, c.expected.x, 1e-4f);
    EXPECT_NEAR(Eye().y, c.expected.y, 1e-4f);
    EXPECT_FLOAT_EQ(camera->transform().position().z, -10.0f);
    rig->RemoveAllTargets();
    for (Transform* t : made) DestroyImmediate(&t->gameObject());
    rig->followHorizontal = true;
    rig->offset = {0, 0};
  }
}

TEST_F(CameraRigTest, SmoothFollowCatchesUpWithoutOvershooting) {
  rig->horizontalSmoothness = 0.3f;
  Transform* dog = Target("Dog", {0, 0, 0});
  rig->AddTarget(dog);
  Step();
  dog->set_position({10, 0, 0});
  Step();
  EXPECT_GT(Eye().x, 0.0f);
  EXPECT_LT(Eye().x, 5.0f);
  float most = 0.0f;
  for (int i = 0; i < 90; ++i) {
    Step();
    most = std::max(most, Eye().x);
  }
  EXPECT_LE(most, 10.0f);
  EXPECT_NEAR(Eye().x, 10.0f, 0.01f);
}

TEST_F(CameraRigTest, TargetsBlendInAndOutOverTheirDurations) {
  Transform* dog = Target("Dog", {0, 0, 0});
  Transform* boss = Target("Boss", {10, 0, 0});
  rig->AddTarget(dog);
  rig->AddTarget(boss, 1, 1, 1.0f, {0, 3});
  ASSERT_NE(rig->GetTarget(boss), nullptr);
  EXPECT_FLOAT_EQ(rig->GetTarget(boss)->horizontalInfluence, 0.0f);
  StepSeconds(0.5f);
  EXPECT_NEAR(rig->GetTarget(boss)->horizontalInfluence, 0.5f, 0.04f);
  EXPECT_GT(Eye().x, 2.5f);
  EXPECT_LT(Eye().x, 5.0f);
  StepSeconds(0.55f);
  EXPECT_FLOAT_EQ(rig->GetTarget(boss)->horizontalInfluence, 1.0f);
  EXPECT_NEAR(Eye().x, 5.0f, 1e-4f);
  EXPECT_NEAR(Eye().y, 1.5f, 1e-4f);  // the boss counts with its offset

  rig->RemoveTarget(boss, 0.5f);
  StepSeconds(0.25f);
  ASSERT_NE(rig->GetTarget(boss), nullptr);  // still blending out
  EXPECT_LT(rig->GetTarget(boss)->horizontalInfluence, 1.0f);
  StepSeconds(0.3f);
  EXPECT_EQ(rig->GetTarget(boss), nullptr);
  EXPECT_NEAR(Eye().x, 0.0f, 1e-4f);

  // A destroyed target drops out; the rig stays where it was.
  dog->set_position({-2, 0, 0});
  Step();
  DestroyImmediate(&dog->gameObject());
  Step();
  EXPECT_TRUE(rig->targets().empty());
  EXPECT_NEAR(Eye().x, -2.0f, 1e-4f);
}

TEST_F(CameraRigTest, ATargetBeyondABoundaryStopsTheCameraAtIt) {
  struct Case {
    const char* name;
    CameraBoundaries boundaries;
    Vector3 target;
    std::function<float(CameraRigTest&)> edge;  // the view's edge on that side
    float expected;
  };
  auto on = [](auto set) {
    CameraBoundaries b;
    set(b);
    return b;
  };
  const std::vector<Case> cases = {
      {"right",
       on([](CameraBoundaries& b) {
         b.useRight = true;
         b.right = 20;
       }),
       {100, 0, 0},
       [](CameraRigTest& t) { return t.Eye().x + t.HalfWidth(); },
       20},
      {"left",
       on([](CameraBoundaries& b) {
         b.useLeft = true;
         b.left = -3;
       }),
       {-50, 0, 0},
       [](CameraRigTest& t) { return t.Eye().x - t.HalfWidth(); },
       -3},
      {"top",
       on([](CameraBoundaries& b) {
         b.useTop = true;
         b.top = 8;
       }),
       {0, 30, 0},
       [](CameraRigTest& t) { return t.Eye().y + 5; },
       8},
      {"bottom",
       on([](CameraBoundaries& b) {
         b.useBottom = true;
         b.bottom = -1;
       }),
       {0, -30, 0},
       [](CameraRigTest& t) { return t.Eye().y - 5; },
       -1},
      {"a side not in use does not hold",
       on([](CameraBoundaries& b) { b.right = 20; }),
       {100, 0, 0},
       [](CameraRigTest& t) { return t.Eye().x; },
       100},
      {"closer sides than the view centre it",
       on([](CameraBoundaries& b) {
         b.useLeft = b.useRight = true;
         b.left = 0;
         b.right = 6;
       }),
       {100, 0, 0},
       [](CameraRigTest& t) { return t.Eye().x; },
       3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rig->boundaries = c.boundaries;
    Transform* t = Target("Dog", c.target);
    rig->AddTarget(t);
    Step(2);
    EXPECT_NEAR(c.edge(*this), c.expected, 1e-3f);
    rig->RemoveAllTargets();
    DestroyImmediate(&t->gameObject());
  }
}

TEST_F(CameraRigTest, ASmoothBoundaryChangeTakesItsDuration) {
  CameraBoundaries level;
  level.useRight = true;
  level.right = 20;
  rig->boundaries = level;
  rig->AddTarget(Target("Dog", {100, 0, 0}));
  Step(2);
  ASSERT_NEAR(Eye().x + HalfWidth(), 20.0f, 1e-3f);

  CameraBoundaries wider = level;
  wider.right = 30;
  rig->SetBoundaries(wider, 1.0f);
  EXPECT_TRUE(rig->boundariesChanging());
  StepSeconds(0.5f);
  const float half = rig->currentBoundaries().right;
  EXPECT_GT(half, 22.0f);
  EXPECT_LT(half, 28.0f);
  EXPECT_NEAR(Eye().x + HalfWidth(), half, 1e-3f);
  EXPECT_TRUE(rig->boundariesChanging());
  StepSeconds(0.4f);
  EXPECT_LT(rig->currentBoundaries().right, 30.0f);
  StepSeconds(0.15f);
  EXPECT_FALSE(rig->boundariesChanging());
  EXPECT_FLOAT_EQ(rig->currentBoundaries().right, 30.0f);
  EXPECT_NEAR(Eye().x + HalfWidth(), 30.0f, 1e-3f);

  // A side turned on starts at the view's edge: no jump, then a glide in.
  CameraBoundaries bottom = wider;
  bottom.useBottom = true;
  bottom.bottom = 2;
  const float before = Eye().y;
  rig->SetBoundaries(bottom, 1.0f);
  Step();
  EXPECT_NEAR(Eye().y, before, 0.05f);
  StepSeconds(1.1f);
  EXPECT_NEAR(Eye().y - 5.0f, 2.0f, 1e-3f);
  // A side turned off is off at once.
  rig->SetBoundaries(CameraBoundaries{}, 1.0f);
  Step();
  EXPECT_NEAR(Eye().x, 100.0f, 1e-3f);
}

TEST_F(CameraRigTest, ZoomToFitFramesTheTargetsWithinItsLimitsAndReturns) {
  rig->zoomToFit = true;
  rig->zoomSmoothness = 0.2f;
  rig->zoomMargin = 1.5f;
  Transform* a = Target("A", {-10, 0, 0});
  Transform* b = Target("B", {10, 2, 0});
  rig->AddTarget(a);
  rig->AddTarget(b);
  StepSeconds(3.0f);
  // 20 units across plus the margins, at 16:9.
  const float fit = (10.0f + 1.5f) / camera->aspect();
  EXPECT_NEAR(camera->orthographicSize, fit, 0.02f);

  b->set_position({60, 0, 0});
  StepSeconds(3.0f);
  EXPECT_NEAR(camera->orthographicSize, rig->maxOrthographicSize, 1e-3f);
  b->set_position({-10, 0.5f, 0});
  StepSeconds(3.0f);
  EXPECT_NEAR(camera->orthographicSize, rig->minOrthographicSize, 1e-3f);

  rig->set_zoomToFitEnabled(false);
  StepSeconds(3.0f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);
}

TEST_F(CameraRigTest, ShakePresetZeroIsShortAndStrongAndEndsAtRest) {
  rig->AddTarget(Target("Dog", {2, 1, 0}));
  Step();
  const Vector2 rest = Eye();
  ASSERT_FALSE(rig->shakePresets.empty());
  const float duration = rig->shakePresets[0].duration;
  EXPECT_LE(duration, 0.5f);
  rig->Shake(0);
  EXPECT_TRUE(rig->isShaking());
  float furthest = 0.0f;
  for (int i = 0; i < 4; ++i) {
    Step();
    furthest = std::max(furthest, glm::length(Eye() - rest));
  }
  EXPECT_GT(furthest, 0.1f);
  StepSeconds(duration);
  EXPECT_FALSE(rig->isShaking());
  EXPECT_EQ(Eye(), rest);
  EXPECT_EQ(rig->restPosition(), rest);

  LogCapture log;
  rig->Shake(99);
  EXPECT_FALSE(rig->isShaking());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no shake preset 99"));
}

TEST_F(CameraRigTest, TransitionsCallBackOnceOnRealTime) {
  struct Case {
    const char* name;
    bool exit;
    float timeScale;
  };
  const std::vector<Case> cases = {
      {"exit", true, 1}, {"enter", false, 1}, {"exit in a pause", true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Start from the other end: open for an exit, closed for an enter.
    if (c.exit) {
      rig->TransitionEnter();
    } else {
      rig->TransitionExit();
    }
    StepSeconds(rig->transitionDuration + 0.1f);
    Time::set_timeScale(c.timeScale);
    int calls = 0;
    if (c.exit) {
      rig->TransitionExit([&] { ++calls; });
    } else {
      rig->TransitionEnter([&] { ++calls; });
    }
    EXPECT_EQ(calls, 0);  // never inside the call
    EXPECT_TRUE(rig->isTransitioning());
    Step(3);
    EXPECT_GT(rig->screenCover(), 0.0f);
    EXPECT_LT(rig->screenCover(), 1.0f);
    EXPECT_EQ(calls, 0);
    StepSeconds(rig->transitionDuration);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(rig->screenCover(), c.exit ? 1.0f : 0.0f);
    Step(20);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(rig->isTransitioning());
    Time::set_timeScale(1);
  }
}

TEST_F(CameraRigTest, AReplacedTransitionStillCallsBackOnce) {
  int exits = 0;
  int enters = 0;
  // A respawn: close, move, open from the exit's callback.
  rig->TransitionExit([&] {
    ++exits;
    rig->TransitionEnter([&] { ++enters; });
  });
  StepSeconds(rig->transitionDuration + 0.05f);
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(enters, 0);
  StepSeconds(rig->transitionDuration + 0.05f);
  EXPECT_EQ(enters, 1);

  int first = 0;
  int second = 0;
  rig->TransitionExit([&] { ++first; });
  Step(2);
  rig->TransitionEnter([&] { ++second; });  // before the exit finished
  Step();
  EXPECT_EQ(first, 1);
  StepSeconds(rig->transitionDuration);
  Step(10);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_FLOAT_EQ(rig->screenCover(), 0.0f);
}

TEST_F(CameraRigTest, ACinematicVisitsItsPointsComesBackAndCallsBackOnce) {
  rig->cinematicTravelSeconds = 0.5f;
  rig->AddTarget(Target("Dog", {0, 0, 0}));
  Step();
  int calls = 0;
  rig->PlayCinematic({{20, 0}, {20, 10}}, 0.5f, [&] { ++calls; });
  EXPECT_TRUE(rig->isPlayingCinematic());
  bool sawFirst = false;
  bool sawSecond = false;
  for (int i = 0; i < 120 && calls == 0; ++i) {
    Step();
    sawFirst = sawFirst || glm::length(Eye() - Vector2{20, 0}) < 1e-3f;
    sawSecond = sawSecond || glm::length(Eye() - Vector2{20, 10}) < 1e-3f;
  }
  EXPECT_TRUE(sawFirst);
  EXPECT_TRUE(sawSecond);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(rig->isPlayingCinematic());
  EXPECT_NEAR(glm::length(Eye()), 0.0f, 1e-3f);
  Step(60);
  EXPECT_EQ(calls, 1);

  int empty = 0;
  rig->PlayCinematic({}, 1.0f, [&] { ++empty; });
  EXPECT_EQ(empty, 0);
  Step(3);
  EXPECT_EQ(empty, 1);

  // Stopped part way: the camera follows again, the callback still runs once.
  int stopped = 0;
  rig->PlayCinematic({{30, 0}}, 5.0f, [&] { ++stopped; });
  Step(5);
  rig->StopCinematic();
  Step(3);
  EXPECT_EQ(stopped, 1);
  EXPECT_NEAR(glm::length(Eye()), 0.0f, 1e-3f);
}

TEST_F(CameraRigTest, TheActiveRigIsTheOneEnabledLast) {
  EXPECT_EQ(CameraRig::Instance(), rig);
  GameObject* other = GameObject::Create("Other Camera");
  auto* second = other->AddComponent<CameraRig>();
  EXPECT_EQ(CameraRig::Instance(), second);
  second->set_enabled(false);
  EXPECT_EQ(CameraRig::Instance(), rig);
  DestroyImmediate(&rig->gameObject());
  EXPECT_EQ(CameraRig::Instance(), nullptr);
}

TEST_F(CameraRigTest, LevelZonesDriveTheActiveRig) {
  rig->AddTarget(Target("Dog", {100, 0, 0}));
  Step();
  GameObject* zoneObject = GameObject::Create("Zone");
  auto* zone = zoneObject->AddComponent<CameraBoundaryZone>();
  zone->boundaries.useRight = true;
  zone->boundaries.right = 40;
  zone->duration = 0.5f;
  zone->Apply();
  EXPECT_TRUE(rig->boundariesChanging());
  StepSeconds(0.6f);
  EXPECT_NEAR(Eye().x + HalfWidth(), 40.0f, 1e-3f);

  rig->cinematicTravelSeconds = 0.2f;
  GameObject* showObject = GameObject::Create("Show");
  auto* show = showObject->AddComponent<CameraCinematics>();
  show->points = {Target("Puzzle", {10, 5, 0})};
  show->holdSeconds = 0.2f;
  int ended = 0;
  show->AddEndedListener([&] { ++ended; });
  show->Play();
  EXPECT_TRUE(show->isPlaying());
  StepSeconds(1.0f);
  EXPECT_FALSE(show->isPlaying());
  EXPECT_EQ(ended, 1);
}

TEST(CameraRigPicture, TheScreenClosesAsACircleAndStaysClosedWithTheWorldLeftUndrawn) {
  Engine engine;
  auto display = testing::OpenPictureDisplay(engine, 96, 54);
  ASSERT_TRUE(display);
  auto* cam = testing::CreateMainCamera({0, 0, 0});
  GameObject* eye = &cam->gameObject();
  cam->backgroundColor = {1, 1, 1, 1};
  GameObject* box = GameObject::Create("Box");
  box->transform().set_position({3, 0, 0});
  box->AddComponent<BoxRenderer>()->set_sharedMaterial(MakeMaterial(Color{1, 1, 1, 1}));
  auto* rig = eye->AddComponent<CameraRig>();
  rig->transitionDuration = 1.0f;
  rig->transitionColor = {0, 0, 0, 1};
  rig->TransitionExit();
  for (int i = 0; i < 15; ++i) engine.Frame(kFrame);
  PixelImage p = ReadPixels(*display);
  EXPECT_GT(p.At(48, 27).r, 0.9f);  // the middle is still open
  EXPECT_LT(p.At(1, 1).r, 0.1f);    // the corners are closed
  EXPECT_FALSE(WorldRenderer::Find()->lastFrame().covered);
  for (int i = 0; i < 20; ++i) engine.Frame(kFrame);
  p = ReadPixels(*display);
  EXPECT_LT(p.At(48, 27).r, 0.1f);
  EXPECT_LT(p.At(95, 53).r, 0.1f);
  EXPECT_TRUE(WorldRenderer::Find()->lastFrame().covered) << "closed: the world is not drawn";
  EXPECT_EQ(WorldRenderer::Find()->lastFrame().renderers, 0);
  // A cover that lets the world show through does not hide it.
  rig->transitionColor = {0, 0, 0, 0.5f};
  engine.Frame(kFrame);
  EXPECT_FALSE(WorldRenderer::Find()->lastFrame().covered);
  EXPECT_EQ(WorldRenderer::Find()->lastFrame().renderers, 1);
  rig->transitionColor = {0, 0, 0, 1};
  rig->transitionStyle = ScreenTransitionStyle::Fade;
  rig->TransitionEnter();
  for (int i = 0; i < 15; ++i) engine.Frame(kFrame);
  p = ReadPixels(*display);
  EXPECT_GT(p.At(1, 1).r, 0.3f);  // half faded, evenly
  EXPECT_LT(p.At(1, 1).r, 0.7f);
  EXPECT_NEAR(p.At(1, 1).r, p.At(48, 27).r, 0.02f);
  EXPECT_FALSE(WorldRenderer::Find()->lastFrame().covered);
}

}  // namespace
}  // namespace zg::engine

// The level kit as a level scene uses it: one instance of "LevelKit" (controller, HUD,
// game-over panel, pause menu, camera, on-screen controls), the dog, a floor and a
// "FinishLine" pointed at the kit. Checks that the kit's parts are wired to each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "level/level_camera.h"
#include "level/level_controller_tutorial.h"
#include "level/level_fixture.h"
#include "platform/camera/camera_rig.h"
#include "platform/core/engine.h"
#include "platform/rendering/camera.h"
#include "support/screen_shapes.h"

namespace zg::testing {
namespace {

class LevelKitTest : public LevelFixture {
 protected:
  void StartKitLevel(const std::string& kit = "LevelKit",
                     engine::Json rootFields = engine::Json::object()) {
    using engine::Json;
    const std::string rootType = kit == "LevelKit" ? "LevelController" : "LevelControllerTutorial";
    Json objects = Json::array();
    Json kitEntry = {{"id", 1}, {"name", "Level Kit"}, {"template", kit}};
    if (!rootFields.empty()) {
      kitEntry["components"] = {{{"type", rootType}, {"fields", rootFields}}};
    }
    objects.push_back(kitEntry);
    objects.push_back(FloorEntry(2, 20, 60));
    objects.push_back(DogEntry(3));
    if (kit == "LevelKit") {
      objects.push_back(
          {{"id", 200},
           {"name", "Finish"},
           {"template", "FinishLine"},
           {"position", {{"x", 40}, {"y", 0}, {"z", 0}}},
           {"components", {{{"type", "ChangeScene"}, {"fields", {{"levelController", 1}}}}}}});
    }
    const Json description = {{"objects", objects}};
    StartScene(description, kLevelScene);
    if (HasFatalFailure()) return;
    controller = FindComponent<AbsLevelControllerBase>("Level Kit");
    ASSERT_NE(controller, nullptr);
    level = dynamic_cast<LevelController*>(controller);
    hud = controller->levelGuiController.get();
    summary = controller->summaryController.get();
  }
};

TEST_F(LevelKitTest, TheKitWiresTheControllerHudPanelMenusAndCamera) {
  StartKitLevel("LevelKit", {{"secondsRequired", 45}});
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->secondsRequired, 45.0f) << "set on the kit's root by the scene";
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(summary, nullptr);
  EXPECT_TRUE(level->_menuManager);
  EXPECT_TRUE(level->_analyticsGameEvents);
  EXPECT_TRUE(level->_AdManager);
  EXPECT_TRUE(level->mainTheme);
  EXPECT_EQ(level->hearts, 3);
  ASSERT_TRUE(hud->addEnergy);
  ASSERT_TRUE(hud->ShowAdsGameOver);
  ASSERT_TRUE(hud->closeGameOver);
  EXPECT_EQ(hud->addEnergy->gameObject().name(), "Add Energy Button")
      << "the HUD's continue buttons are the game-over panel's";
  EXPECT_TRUE(hud->showPowerUps->gameObject().activeSelf())
      << "the kit's power-up chooser: its button is shown";
  ASSERT_TRUE(level->_powerUpSelector);
  EXPECT_FALSE(level->_powerUpSelector->activeSelf()) << "the chooser waits for the button";

  auto* rig = engine::CameraRig::Instance();
  ASSERT_NE(rig, nullptr);
  auto* dog = FindComponent<engine::Transform>("Dog");
  EXPECT_NE(rig->GetTarget(dog), nullptr) << "the kit's camera follows the dog";

  GiveCoins(50);
  const int coins = Coins();
  LoseAllHearts();
  ASSERT_TRUE(level->isSummaryOpen);
  Settle(20);
  hud->addEnergy->Press();
  Settle(40);
  EXPECT_FALSE(level->isSummaryOpen);
  EXPECT_EQ(Coins(), coins - 10);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  Tap("Pause Button");
  EXPECT_TRUE(level->gamePaused);
  Settle(16);
  Tap("Pause Resume");
  Settle(16);
  EXPECT_FALSE(level->gamePaused);

  // The kit's power-up chooser pauses play; the back key closes it as its close button does, and
  // play resumes once it has slid out.
  hud->showPowerUps->Press();
  Settle(16);
  ASSERT_TRUE(level->_powerUpSelector->activeSelf());
  EXPECT_TRUE(level->gamePaused);
  engine->input().SetKey(engine::KeyCode::Escape, true);
  Step();
  engine->input().SetKey(engine::KeyCode::Escape, false);
  Settle(30);
  EXPECT_FALSE(level->_powerUpSelector->activeSelf());
  EXPECT_FALSE(level->gamePaused);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(LevelKitTest, TheFinishLineOfTheSceneEndsTheKitsPlay) {
  StartKitLevel();
  auto* finish = FindComponent<ChangeScene>("Finish");
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(finish->levelController.get(), level);
  auto* dog = FindComponent<engine::Transform>("Dog");
  dog->set_position({38.5f, 0.05f, 0.0f});
  engine::Input::state().SetAxis("Horizontal", 1.0f);
  for (int i = 0; i < 90 && !level->isFinished; ++i) Step();
  engine::Input::state().SetAxis("Horizontal", 0.0f);
  EXPECT_TRUE(level->isFinished);
  EXPECT_FALSE(hud->gameObject().activeSelf());
}

TEST_F(LevelKitTest, TheTutorialKitCarriesTheIntroductionController) {
  StartKitLevel("TutorialLevelKit");
  EXPECT_EQ(level, nullptr);
  EXPECT_NE(dynamic_cast<LevelControllerTutorial*>(controller), nullptr);
  EXPECT_TRUE(controller->isTutorial);
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->showPowerUps->gameObject().activeSelf());
}

// The level on every phone and tablet shape: the HUD's panels, the on-screen controls and the
// pause menu lie inside the screen and clear of each other (the clock beside the hearts, not
// over them), round buttons stay round, and the view frames the dog at the same share of the
// screen with a wide enough stretch of the level ahead of it.
TEST_F(LevelKitTest, TheHudControlsPauseMenuAndViewFitEveryScreenShape) {
  std::map<std::string, float> roundShapes;
  for (const ScreenShape& shape : ScreenShapes()) {
    SCOPED_TRACE(shape.name());
    TearDown();
    SetUp();
    ASSERT_TRUE(OpenScreen(*engine, shape));
    StartKitLevel();
    Settle(10);
    // Everything the HUD may show at once: the letters, and the power-up button of the
    // tutorial's kit.
    FindComponent<engine::Transform>("Letters Panel")->gameObject().SetActive(true);
    hud->showPowerUps->gameObject().SetActive(true);

    ExpectInsideAndApart(*engine, shape,
                         {"Hearts Panel", "Clock", "Required Time Panel", "Letters Panel",
                          "Power Up Button", "Pause Button", "Gem Counter", "Bone Counter",
                          "Balloon Counter", "Movement", "Jump", "Bark", "Sniff", "Dig"});
    ExpectShapesKept(*engine, shape, roundShapes);

    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 dog =
        camera->WorldToViewportPoint(FindComponent<engine::Transform>("Dog")->position());
    EXPECT_NEAR(dog.x, 0.5f - 2.5f / (10.0f * 16.0f / 9.0f), 0.02f)
        << "the dog keeps its share of the screen";
    EXPECT_GT(dog.y, 0.2f);
    EXPECT_LT(dog.y, 0.8f);
    EXPECT_GE(camera->halfExtents().x * 2.0f, 12.0f - 1e-3f) << "the view's width";
    EXPECT_NEAR(camera->halfExtents().y, std::max(5.0f, 6.0f / camera->aspect()), 1e-3f)
        << "the kit's size, taller only on a narrow screen";

    // What hangs high over the ground ahead of the dog shows below the panels at the top: a
    // falling rock at rest below all of them, a rage bird on its perch (5 units up) below the
    // hearts and the clocks, so its swoop starts in sight; the letters, when they show, may
    // still cover the perch for the moment the dog runs up to it.
    const float pixelsPerUnit = static_cast<float>(shape.height) / (2.0f * camera->halfExtents().y);
    const float ahead = FindComponent<engine::Transform>("Dog")->position().x + 5.0f;
    const struct {
      const char* piece;
      const char* hanging;
      std::vector<std::string> panels;
    } hazards[] = {
        {"FallingRock", "Rock", {"Hearts Panel", "Clock", "Required Time Panel", "Letters Panel"}},
        {"RageBird", "Bird", {"Hearts Panel", "Clock", "Required Time Panel"}},
    };
    for (const auto& hazard : hazards) {
      engine::GameObject* piece = engine::Instantiate(engine::TemplateRef{hazard.piece},
                                                      {ahead, 0, 0}, engine::IdentityRotation());
      ASSERT_NE(piece, nullptr) << hazard.piece;
      const engine::Transform* hanging = piece->transform().Find(hazard.hanging);
      ASSERT_NE(hanging, nullptr) << hazard.piece;
      const float top = (1.0f - camera->WorldToViewportPoint(hanging->position()).y) *
                            static_cast<float>(shape.height) -
                        0.45f * pixelsPerUnit;
      for (const std::string& panel : hazard.panels) {
        const engine::Rect r = ScreenRectOf(*engine, panel);
        EXPECT_GE(top, r.y + r.height) << hazard.piece << " hangs behind '" << panel << "'";
      }
      engine::Destroy(*piece);
    }

    Tap("Pause Button");
    Settle(16);
    ASSERT_TRUE(level->gamePaused);
    ExpectInsideAndApart(*engine, shape, {"Pause Menu Panel"});
    ExpectInsideAndApart(
        *engine, shape,
        {"Pause Close", "Pause Music Toggle", "Pause Effects Toggle", "Pause Quality Toggle",
         "Pause Joystick Toggle", "Pause Lang EN", "Pause Lang ES", "Pause Lang JP",
         "Pause Quit Level", "Pause Close Game", "Pause Resume"});
    ExpectShapesKept(*engine, shape, roundShapes);
  }
}

TEST(LevelCameraFraming, TheViewKeepsItsWidthAndTheDogItsShareOnEveryShape) {
  struct Case {
    float aspect;
    float maxSize;  // 0: no boundaries above and below
    float size;
  };
  const engine::Vector2 offset{2.5f, 1.5f};
  for (const Case c : {Case{16.0f / 9.0f, 0, 5}, Case{2400.0f / 1080.0f, 0, 5},
                       Case{4.0f / 3.0f, 0, 5}, Case{9.0f / 16.0f, 0, 6.0f / (9.0f / 16.0f)},
                       Case{1080.0f / 2400.0f, 10.75f, 10.75f}, Case{9.0f / 16.0f, 3, 5}}) {
    const auto f = LevelCamera::FrameFor(c.aspect, 5.0f, offset, 12.0f, c.maxSize);
    EXPECT_NEAR(f.orthographicSize, c.size, 1e-3f) << c.aspect;
    const float halfWidth = f.orthographicSize * c.aspect;
    EXPECT_NEAR(f.dogOffset.x / halfWidth, 2.5f / (5.0f * 16.0f / 9.0f), 1e-4f)
        << c.aspect << ": the dog's share of the half-width";
    EXPECT_EQ(f.dogOffset.y, 1.5f);
  }
  const auto bad = LevelCamera::FrameFor(0.0f, 5.0f, offset, 12.0f, 0.0f);
  EXPECT_EQ(bad.orthographicSize, 5.0f) << "a picture without a shape keeps the kit's size";
}

}  // namespace
}  // namespace zg::testing

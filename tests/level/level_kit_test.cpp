// The level kit as a level scene uses it: one instance of "LevelKit" (controller, HUD,
// game-over panel, pause menu, camera, on-screen controls), the dog, a floor and a
// "FinishLine" pointed at the kit. Checks that the kit's parts are wired to each other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level_camera.h"
#include "level/level_controller_tutorial.h"
#include "level/level_fixture.h"
#include "platform/camera/camera_rig.h"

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
    objects.push_back(
        {{"id", 2},
         {"name", "Floor"},
         {"layer", 8},
         {"position", {{"x", 20}, {"y", -0.5}, {"z", 0}}},
         {"components",
          {{{"type", "BoxCollider"}, {"fields", {{"size", {{"x", 60}, {"y", 1}, {"z", 4}}}}}}}}});
    objects.push_back({{"id", 100},
                       {"name", "Dog"},
                       {"template", "Dog"},
                       {"tag", "Player"},
                       {"layer", 9},
                       {"position", {{"x", 3}, {"y", 0.05}, {"z", 0}}}});
    if (kit == "LevelKit") {
      objects.push_back(
          {{"id", 200},
           {"name", "Finish"},
           {"template", "FinishLine"},
           {"position", {{"x", 40}, {"y", 0}, {"z", 0}}},
           {"components", {{{"type", "ChangeScene"}, {"fields", {{"levelController", 1}}}}}}});
    }
    const Json description = {{"objects", objects}};
    engine::SceneManager::RegisterScene(kLevelScene, [description](engine::Scene& target) {
      std::vector<engine::GameObject*> created;
      std::vector<std::string> errors;
      engine::BuildObjects(description, kLevelScene, target, nullptr, created, errors);
      for (const auto& e : errors) ADD_FAILURE() << e;
    });
    GameManager::SetDevelopmentScene(kLevelScene);
    StartAndSettle();
    ASSERT_EQ(ActiveScene(), kLevelScene);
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
  EXPECT_FALSE(hud->showPowerUps->gameObject().activeSelf())
      << "no power-up chooser in the kit: its button is not shown";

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

}  // namespace
}  // namespace zg::testing

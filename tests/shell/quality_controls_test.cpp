// The quality and control settings in a scene: the engine quality level at scene start, the
// camera effect, the high-quality-only decorations following the game manager's toggle, the
// control scheme shown (and given to the dog) and single control buttons shown on request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "environment/disable_in_low_quality.h"
#include "platform/base/application.h"
#include "platform/base/prefs.h"
#include "platform/core/assets.h"
#include "platform/core/component_registry.h"
#include "platform/core/scene_loader.h"
#include "platform/rendering/image_enhancement.h"
#include "player/control_manager.h"
#include "player/joystick_manager.h"
#include "player/player_behaviour.h"
#include "shell/camera_quality.h"
#include "shell/main_quality_level.h"
#include "shell/shell_fixture.h"

namespace zg::testing {
namespace {

using _02_Scripts::Environment::DisableInLowQuality;
using _02_Scripts::Player::PlayerBehaviour;
using _10_Modules::Profiler::CameraQuality;
using _10_Modules::Profiler::MainQualityLevel;
using engine::GameObject;
using engine::ImageEnhancement;
using engine::PlayerPrefs;
using engine::QualitySettings;

void SetTypeControl(const char* value) {
  if (value == nullptr) {
    PlayerPrefs::DeleteKey("typeControl");
  } else {
    PlayerPrefs::SetString("typeControl", value);
  }
}

// The game running in its first scene, with a dog there.
class QualityControlsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartAndSettle();
    dog = GameObject::Create("Dog")->AddComponent<PlayerBehaviour>();
    Step();
  }

  static GameObject* Shown(const char* name) {
    GameObject* object = GameObject::Create(name);
    object->SetActive(true);
    return object;
  }

  PlayerBehaviour* dog = nullptr;
};

TEST_F(QualityControlsTest, JoystickManagerShowsTheChosenSchemeAndNoneInTheRunner) {
  struct Case {
    ModeGame mode;
    const char* typeControl;  // null: no preference
    bool withJoystick;
    bool buttonsShown;
    bool joystickShown;
    const char* dogMode;  // "" : the dog is not told
  };
  const std::vector<Case> cases = {
      {ModeGame::Story, "Buttons", true, true, false, "Buttons"},
      {ModeGame::Story, "Joystick", true, false, true, "Joystick"},
      {ModeGame::Story, "Touch", true, false, true, "Joystick"},
      {ModeGame::Story, nullptr, true, false, true, "Joystick"},
      {ModeGame::Tutorial, "Buttons", true, true, false, "Buttons"},
      {ModeGame::Runner, "Buttons", true, false, false, ""},
      {ModeGame::Runner, "Joystick", true, false, false, ""},
      {ModeGame::Runner, "Joystick", false, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typeControl != nullptr ? c.typeControl : "(none)") + " in mode " +
                 std::to_string(static_cast<int>(c.mode)) +
                 (c.withJoystick ? "" : " without joystick"));
    gm->setCurrentModeGame(c.mode);
    SetTypeControl(c.typeControl);
    dog->controlMode.clear();
    GameObject* buttons = Shown("InputButtons");
    GameObject* joystick = Shown("Joystick");
    auto* manager = GameObject::Create("Controls")->AddComponent<JoystickManager>();
    manager->InputButtons = buttons;
    if (c.withJoystick) manager->Joystick = joystick;
    Step();
    EXPECT_EQ(buttons->activeSelf(), c.buttonsShown);
    EXPECT_EQ(joystick->activeSelf(), c.withJoystick ? c.joystickShown : true);
    EXPECT_EQ(dog->controlMode, c.dogMode);
  }
}

TEST_F(QualityControlsTest, ASchemeChangeFromTheGameManagerReachesTheSchemesAndTheDog) {
  SetTypeControl("Buttons");
  GameObject* buttons = Shown("InputButtons");
  GameObject* joystick = Shown("Joystick");
  GameObject* holder = GameObject::Create("Controls");
  auto* manager = holder->AddComponent<JoystickManager>();
  manager->InputButtons = buttons;
  manager->Joystick = joystick;
  Step();
  ASSERT_TRUE(buttons->activeSelf());
  ASSERT_EQ(dog->controlMode, "Buttons");

  SetTypeControl("Joystick");  // what the pause menu stores before asking for the change
  gm->changeControlMode();
  EXPECT_FALSE(buttons->activeSelf());
  EXPECT_TRUE(joystick->activeSelf());
  EXPECT_EQ(dog->controlMode, "Joystick");

  gm->setCurrentModeGame(ModeGame::Runner);
  gm->changeControlMode();
  EXPECT_FALSE(buttons->activeSelf());
  EXPECT_FALSE(joystick->activeSelf());

  // Once the scene's manager is gone, a change from the menus reaches nothing (and no freed
  // memory).
  gm->setCurrentModeGame(ModeGame::Story);
  engine->Destroy(holder);
  Step();
  gm->changeControlMode();
  EXPECT_FALSE(buttons->activeSelf());
  EXPECT_FALSE(joystick->activeSelf());
}

TEST_F(QualityControlsTest, DisableInLowQualityFollowsEveryToggle) {
  GameObject* tree = Shown("Tree");
  GameObject* cloud = Shown("Cloud");
  GameObject* bush = Shown("Bush");
  auto* decorations = GameObject::Create("Decorations")->AddComponent<DisableInLowQuality>();
  decorations->onlyInHighQuality = {tree, nullptr, cloud};
  auto* empty = GameObject::Create("Nothing")->AddComponent<DisableInLowQuality>();
  ASSERT_FALSE(gm->isHighQuality);
  Step();
  EXPECT_FALSE(tree->activeSelf());
  EXPECT_FALSE(cloud->activeSelf());

  const std::vector<bool> expected = {true, false, true};
  for (bool high : expected) {
    gm->QualityHighLow();
    EXPECT_EQ(tree->activeSelf(), high);
    EXPECT_EQ(cloud->activeSelf(), high);
    EXPECT_TRUE(bush->activeSelf());  // on no list: an empty list changes nothing
  }

  // A list that starts in high quality shows its objects at the first frame.
  GameObject* flag = GameObject::Create("Flag");
  flag->SetActive(false);
  GameObject::Create("More")->AddComponent<DisableInLowQuality>()->onlyInHighQuality = {flag};
  Step();
  EXPECT_TRUE(flag->activeSelf());

  // Destroyed components no longer follow.
  engine->Destroy(&decorations->gameObject());
  engine->Destroy(&empty->gameObject());
  Step();
  gm->QualityHighLow();
  EXPECT_TRUE(tree->activeSelf());
  EXPECT_FALSE(flag->activeSelf());
}

TEST_F(QualityControlsTest, ControlManagerShowsAndHidesTheFirstButtonWithTheKey) {
  GameObject* dig = Shown("Dig");
  GameObject* bark = Shown("Bark");
  GameObject* secondBark = Shown("Bark 2");
  auto* manager = GameObject::Create("Buttons")->AddComponent<ControlManager>();
  manager->_controls = {{"digControl", dig},
                        {"barkControl", bark},
                        {"barkControl", secondBark},
                        {"sniffControl", nullptr}};
  Step();
  ASSERT_TRUE(dog->changeControls);

  auto shown = [&] {
    return std::vector<bool>{dig->activeSelf(), bark->activeSelf(), secondBark->activeSelf()};
  };
  dog->changeControls("barkControl", false);
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, true}));
  dog->changeControls("jumpControl", false);   // no entry has it
  dog->changeControls("sniffControl", false);  // an entry without a button
  dog->changeControls("", false);
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, true}));
  dog->changeControls("barkControl", true);
  dog->changeControls("digControl", false);
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, true}));
}

TEST_F(QualityControlsTest, MainQualityLevelTakesTheLevelFromThePreference) {
  struct Case {
    int stored;  // -1: no preference
    int level;
  };
  const std::vector<Case> cases = {{-1, 0}, {0, 0}, {1, 5}, {2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    if (c.stored < 0) {
      PlayerPrefs::DeleteKey("highQuality");
    } else {
      PlayerPrefs::SetInt("highQuality", c.stored);
    }
    QualitySettings::SetQualityLevel(3);
    GameObject::Create("Quality")->AddComponent<MainQualityLevel>();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level);
  }
}

TEST_F(QualityControlsTest, CameraQualitySwitchesTheEffectToTheGameManagersQuality) {
  for (bool high : {true, false}) {
    for (bool fieldSet : {true, false}) {
      SCOPED_TRACE(std::string(high ? "high" : "low") +
                   (fieldSet ? ", field set" : ", on the object"));
      gm->isHighQuality = high;
      GameObject* camera = GameObject::Create("Main Camera");
      camera->SetActive(false);
      auto* effect = camera->AddComponent<ImageEnhancement>();
      effect->set_enabled(!high);
      auto* quality = camera->AddComponent<CameraQuality>();
      if (fieldSet) quality->imageEnhancement = effect;
      camera->SetActive(true);  // the scene opens
      EXPECT_EQ(effect->enabled(), high);
    }
  }

  // The toggle alone leaves the camera as it is; the menus ask for the update by name.
  gm->isHighQuality = false;
  GameObject* camera = GameObject::Create("Main Camera");
  auto* effect = camera->AddComponent<ImageEnhancement>();
  auto* quality = camera->AddComponent<CameraQuality>();
  ASSERT_FALSE(effect->enabled());
  gm->QualityHighLow();
  Step();
  EXPECT_FALSE(effect->enabled());
  EXPECT_TRUE(engine::ComponentRegistry::Call(*quality, "updateCamera"));
  EXPECT_TRUE(effect->enabled());

  // A camera without the effect has nothing to switch; another camera's effect is not its own.
  effect->set_enabled(false);
  GameObject::Create("Plain Camera")->AddComponent<CameraQuality>();
  EXPECT_FALSE(effect->enabled());
}

// The components as a scene file sets them up: references by id, records in lists, a disabled
// effect switched on by the camera's quality component.
TEST_F(QualityControlsTest, ASceneFileWiresTheComponents) {
  engine::Assets::RegisterTemplate("TestQualityControls", engine::Json::parse(R"({"objects": [
    {"id": 1, "name": "Level settings", "components": [
      {"type": "MainQualityLevel", "id": 2},
      {"type": "DisableInLowQuality", "id": 3, "fields": {"onlyInHighQuality": [20]}},
      {"type": "JoystickManager", "id": 4, "fields": {"InputButtons": 30, "Joystick": 31}},
      {"type": "ControlManager", "id": 5, "fields": {"_controls": [
        {"key": "barkControl", "_button": 40}, {"key": "digControl", "_button": 41}]}}]},
    {"id": 10, "name": "Main Camera", "parent": 1, "components": [
      {"type": "ImageEnhancement", "id": 11, "enabled": false, "fields": {"vignette": 0.5}},
      {"type": "CameraQuality", "id": 12, "fields": {"imageEnhancement": 11}}]},
    {"id": 20, "name": "Fireflies", "parent": 1},
    {"id": 30, "name": "Arrows", "parent": 1},
    {"id": 31, "name": "Stick", "parent": 1},
    {"id": 40, "name": "Bark button", "parent": 1},
    {"id": 41, "name": "Dig button", "parent": 1}]})"));
  SetTypeControl("Buttons");
  PlayerPrefs::SetInt("highQuality", 1);
  gm->isHighQuality = true;
  QualitySettings::SetQualityLevel(0);
  GameObject* root = engine::Instantiate(engine::TemplateRef{"TestQualityControls"});
  engine::Assets::UnregisterTemplate("TestQualityControls");
  ASSERT_NE(root, nullptr);
  // Found while everything is still shown (Find sees active objects only).
  GameObject* fireflies = GameObject::Find("Fireflies");
  GameObject* arrows = GameObject::Find("Arrows");
  GameObject* stick = GameObject::Find("Stick");
  GameObject* barkButton = GameObject::Find("Bark button");
  GameObject* digButton = GameObject::Find("Dig button");
  auto* effect = GameObject::Find("Main Camera")->GetComponent<ImageEnhancement>();
  ASSERT_TRUE(fireflies && arrows && stick && barkButton && digButton && effect);
  Step();
  EXPECT_TRUE(effect->enabled());
  EXPECT_FLOAT_EQ(effect->vignette, 0.5f);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
  EXPECT_TRUE(fireflies->activeSelf());
  EXPECT_TRUE(arrows->activeSelf());
  EXPECT_FALSE(stick->activeSelf());
  EXPECT_EQ(dog->controlMode, "Buttons");
  dog->changeControls("digControl", false);
  EXPECT_FALSE(digButton->activeSelf());
  EXPECT_TRUE(barkButton->activeSelf());
  gm->QualityHighLow();
  EXPECT_FALSE(fireflies->activeSelf());
}

// Without a game manager nothing is switched.
class QualityWithoutGameManagerTest : public ShellTest {};

TEST_F(QualityWithoutGameManagerTest, CameraQualityAndDisableInLowQualityChangeNothing) {
  for (bool enabled : {true, false}) {
    GameObject* camera = GameObject::Create("Main Camera");
    auto* effect = camera->AddComponent<ImageEnhancement>();
    effect->set_enabled(enabled);
    camera->AddComponent<CameraQuality>();
    EXPECT_EQ(effect->enabled(), enabled);
  }
  GameObject* tree = GameObject::Create("Tree");
  GameObject::Create("Decorations")->AddComponent<DisableInLowQuality>()->onlyInHighQuality = {
      tree};
  Step();
  EXPECT_TRUE(tree->activeSelf());
}

}  // namespace
}  // namespace zg::testing

// The two steering schemes and the preference "typeControl", the on-screen control sets of the
// development scene DevDog driven with pointer events, and the HUD's action menu.
#include <memory>
#include <string>

#include "common/pref_keys.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/base/log.h"
#include "platform/core/scene.h"
#include "platform/interface/on_screen_controls.h"
#include "platform/interface/ui_graphics.h"
#include "player/action_menu_manager.h"
#include "player/buttons_input.h"
#include "player/dog_fixture.h"
#include "player/joystick_input.h"
#include "player/show_player_controls.h"

namespace zg::testing {
namespace {

using _02_Scripts::Player::ActionMenuManager;
using _02_Scripts::Player::ButtonsInput;
using _02_Scripts::Player::JoystickInput;
using _02_Scripts::Player::ShowPlayerControls;
using engine::PointerEvent;
using engine::Vector2;

class PlayerInput : public DogSceneTest {
 protected:
  static void SetTypeControl(const char* value) {
    if (value != nullptr) {
      engine::PlayerPrefs::SetString(PrefKeys::TYPE_CONTROL, value);
    } else {
      engine::PlayerPrefs::DeleteKey(PrefKeys::TYPE_CONTROL);
    }
  }
  // Opens the development scene and lets the dog land.
  void OpenDevDog() {
    auto load = engine::SceneManager::LoadSceneAsync("DevDog");
    ASSERT_NE(load, nullptr);
    ASSERT_TRUE(StepUntil([&] { return load->isDone(); }, 5));
    dog = PlayerBehaviour::Instance();
    ASSERT_NE(dog, nullptr);
    ASSERT_TRUE(StepUntil([&] { return dog->grounded; }, 30));
    Step(2);
  }
  static void Pointer(PointerEvent::Kind kind, Vector2 at) {
    engine::Input::state().PushPointer({kind, at, 1});
  }
  static bool Shown(const char* name) {
    engine::GameObject* found = engine::GameObject::Find(name);
    return found != nullptr && found->activeInHierarchy();
  }
};

TEST_F(PlayerInput, TypeControlChoosesTheSteeringScheme) {
  struct Case {
    const char* stored;  // null: no preference
    const char* defaultMode;
    const char* mode;
  };
  const Case cases[] = {
      {nullptr, "Buttons", "Buttons"},    {nullptr, "Joystick", "Joystick"},
      {"Buttons", "Joystick", "Buttons"}, {"Joystick", "Buttons", "Joystick"},
      {"Touch", "Buttons", "Joystick"},  // any value but "Buttons" is the joystick
  };
  engine::GameObject* holder = engine::GameObject::Create("Dog");
  auto* movement = holder->AddComponent<PlayerBehaviour>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored != nullptr ? c.stored : "(none)") + " / " + c.defaultMode);
    SetTypeControl(c.stored);
    movement->SetControlMode(c.defaultMode);
    EXPECT_EQ(movement->controlMode, c.mode);
    const bool buttons = std::string(c.mode) == "Buttons";
    EXPECT_EQ(dynamic_cast<ButtonsInput*>(movement->GetController()) != nullptr, buttons);
    EXPECT_EQ(dynamic_cast<JoystickInput*>(movement->GetController()) != nullptr, !buttons);
  }
}

TEST_F(PlayerInput, TheKeyboardAxesSteerBothSchemesWhileNoStickIsDeflected) {
  ButtonsInput buttons;
  JoystickInput joystick;
  engine::Input::state().SetAxis("Horizontal", 0.7f);
  engine::Input::state().SetAxis("Vertical", -0.3f);
  Step();
  EXPECT_FLOAT_EQ(buttons.GetX(), 0.7f);
  EXPECT_FLOAT_EQ(buttons.GetY(), -0.3f);
  // No joystick on screen: a desktop player steering with keys or a pad still moves the dog.
  EXPECT_FLOAT_EQ(joystick.GetX(), 0.7f);
  EXPECT_FLOAT_EQ(joystick.GetY(), -0.3f);
}

// The scene's controls, screen pixels (no display: 1280 x 720, one canvas unit a pixel).
constexpr Vector2 kRightArrow{255, 619};
constexpr Vector2 kStickCentre{150, 580};
constexpr Vector2 kJumpButton{1165, 609};

TEST_F(PlayerInput, TheOnScreenControlsOfTheChosenSchemeSteerTheDog) {
  for (const char* scheme : {"Buttons", "Joystick"}) {
    if (std::string(scheme) == "Joystick") Restart();
    SCOPED_TRACE(scheme);
    SetTypeControl(scheme);
    OpenDevDog();
    const bool buttons = std::string(scheme) == "Buttons";
    EXPECT_EQ(dog->controlMode, scheme);
    EXPECT_EQ(Shown("Button Controls"), buttons);
    EXPECT_EQ(Shown("Joystick Controls"), !buttons);
    EXPECT_EQ(dog->GetController()->GetX(), 0.0f);
    Step(5);
    EXPECT_NEAR(velocity().x, 0.0f, 1e-3f) << "nothing held: the dog stands";

    if (buttons) {
      Pointer(PointerEvent::Kind::Down, kRightArrow);
    } else {
      Pointer(PointerEvent::Kind::Down, kStickCentre);
      Pointer(PointerEvent::Kind::Move, kStickCentre + Vector2{90, 0});
    }
    Step(4);
    EXPECT_FLOAT_EQ(dog->GetController()->GetX(), 1.0f);
    EXPECT_NEAR(velocity().x, dog->velocity, 1e-3f);

    engine::Input::state().PushPointer({PointerEvent::Kind::Down, kJumpButton, 2});
    Step(3);
    EXPECT_GT(velocity().y, 3.0f) << "the on-screen jump button";
    engine::Input::state().PushPointer({PointerEvent::Kind::Up, kJumpButton, 2});
    Pointer(PointerEvent::Kind::Up, buttons ? kRightArrow : kStickCentre + Vector2{90, 0});
    Step();
    EXPECT_EQ(dog->GetController()->GetX(), 0.0f) << "letting go stops the steering";
  }
}

TEST_F(PlayerInput, ShowPlayerControlsShowsTheSetOfTheScheme) {
  struct Case {
    const char* stored;
    const char* defaultMode;
    bool buttons;
  };
  const Case cases[] = {
      {nullptr, "Buttons", true},     {nullptr, "Joystick", false},   {"Buttons", "Joystick", true},
      {"Joystick", "Buttons", false}, {"Anything", "Buttons", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored != nullptr ? c.stored : "(none)") + " / " + c.defaultMode);
    SetTypeControl(c.stored);
    engine::GameObject* buttonSet = engine::GameObject::Create("Buttons set");
    engine::GameObject* joystickSet = engine::GameObject::Create("Joystick set");
    auto* show = engine::GameObject::Create("Controls")->AddComponent<ShowPlayerControls>();
    show->buttonControls = buttonSet;
    show->joystickControl = joystickSet;
    show->defaultMode = c.defaultMode;
    Step();
    EXPECT_EQ(buttonSet->activeSelf(), c.buttons);
    EXPECT_EQ(joystickSet->activeSelf(), !c.buttons);
    EXPECT_EQ(show->GetMode() == "Buttons", c.buttons);
  }
  // A missing set is skipped.
  auto* lone = engine::GameObject::Create("Lone")->AddComponent<ShowPlayerControls>();
  Step();
  EXPECT_TRUE(lone->started());
}

TEST_F(PlayerInput, TheActionMenuIsHeldOpenByActionAndClosedByAChoice) {
  const auto controller = engine::AnimatorController::FromJson(
      "ActionMenu", engine::Json::parse(R"({"parameters": [{"name": "showAction", "type": "bool"}],
                               "states": [{"name": "Hidden"}]})"),
      "test");
  engine::GameObject* menuObject = engine::GameObject::Create("Action menu");
  auto* animator = menuObject->AddComponent<engine::Animator>();
  animator->controller = controller;
  auto* label = engine::GameObject::Create("Chosen")->AddComponent<engine::Text>();
  auto* entry = engine::GameObject::Create("Entry")->AddComponent<engine::Text>();
  entry->text = "Dig";
  auto* menu = menuObject->AddComponent<ActionMenuManager>();
  menu->menuAnimator = animator;
  menu->actionParentText = label;

  engine::Input::state().SetButton("Action", true);
  Step();
  EXPECT_TRUE(animator->GetBool("showAction")) << "held";
  Step(3);
  EXPECT_TRUE(animator->GetBool("showAction")) << "still held";
  engine::LogCapture log;
  menu->ActionSelected(entry);
  EXPECT_FALSE(animator->GetBool("showAction")) << "a choice closes it";
  EXPECT_EQ(label->text, "Dig");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "Dig"));
  engine::Input::state().SetButton("Action", false);
  Step();
  EXPECT_FALSE(animator->GetBool("showAction")) << "released";

  // Without an animation controller the frames do nothing.
  menu->menuAnimator = nullptr;
  engine::Input::state().SetButton("Action", true);
  Step();
  EXPECT_FALSE(animator->GetBool("showAction"));
  menu->ActionSelected(nullptr);
  EXPECT_EQ(label->text, "Dig");
}

}  // namespace
}  // namespace zg::testing

// The in-level hints as a story level has them: the kit's hint panels, a level hint script and
// the real dog. Hints are shown once per player (the preference store remembers them, also for
// the next level) and hidden when the player has done the thing; a dialog pages forward and back
// within its pages and ends after its last.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/pref_keys.h"
#include "level/hints/feedback_ui_controller.h"
#include "level/hints/level_instance.h"
#include "level/level_fixture.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/core/input.h"
#include "player/dog_skills.h"
#include "player/player_behaviour.h"

namespace zg::testing {
namespace {

using engine::PlayerPrefs;

class HintsTest : public LevelFixture {
 protected:
  // A level of the kit with a floor, the dog at x 3, the hint script and a double-jump hint zone
  // from 6 to 8.
  void StartHintLevel() {
    using engine::Json;
    Json objects = Json::array();
    objects.push_back({{"id", 1}, {"name", "Level"}, {"template", "LevelKit"}});
    objects.push_back(FloorEntry(2, 20, 60));
    objects.push_back(DogEntry(3));
    objects.push_back({{"id", 300},
                       {"name", "Level hints"},
                       {"components",
                        {{{"type", "LevelHints"},
                          {"fields",
                           {{"_levelController", 1},
                            {"isJumpTutorialEnabled", false},
                            {"isDoubleJumpTutorialEnabled", true},
                            {"isDigTutorialEnabled", true},
                            {"isSniffTutorialEnabled", true}}}}}}});
    objects.push_back({{"id", 301},
                       {"name", "Double jump hint"},
                       {"template", "HintZone"},
                       {"position", {{"x", 7}, {"y", 0}, {"z", 0}}},
                       {"components",
                        {{{"type", "FeedbackEventimpl"},
                          {"fields", {{"_levelRules", 300}, {"keyEvent", "DoubleJump"}}}}}}});
    const Json description = {{"objects", objects}};
    StartScene(description, kLevelScene);
    if (HasFatalFailure()) return;
    hints = FindComponent<LevelHints>("Level hints");
    ASSERT_NE(hints, nullptr);
    controller = FindComponent<AbsLevelControllerBase>("Level");
    ASSERT_NE(controller, nullptr);
    ui = dynamic_cast<FeedbackUIController*>(controller->_feedbackUiController.get());
    ASSERT_NE(ui, nullptr);
    dog = _02_Scripts::Player::PlayerBehaviour::Instance();
    ASSERT_NE(dog, nullptr);
  }

  bool Up(const std::string& panel) const {
    engine::GameObject* object = ui->panelOf(panel);
    auto* anim = object == nullptr ? nullptr : object->GetComponent<engine::Animator>();
    return object != nullptr && object->activeInHierarchy() && anim != nullptr &&
           anim->GetBool("fadein");
  }
  std::string Label(const std::string& panel) const {
    auto* element = ui->panelOf(panel)->GetComponent<FeedbackElementController>();
    return element->label ? element->label->text : std::string();
  }
  template <class Condition>
  bool StepUntil(Condition condition, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      Step();
    }
    return condition();
  }
  static void Press(const char* button, bool held) {
    engine::Input::state().SetButton(button, held);
  }

  LevelHints* hints = nullptr;
  AbsLevelControllerBase* controller = nullptr;
  FeedbackUIController* ui = nullptr;
  _02_Scripts::Player::PlayerBehaviour* dog = nullptr;
};

TEST_F(HintsTest, DoubleJumpHintShowsAtItsZoneHidesOnTheDoubleJumpAndNeverComesBack) {
  StartHintLevel();
  EXPECT_FALSE(Up("DoubleJump"));
  engine::Input::state().SetAxis("Horizontal", 1.0f);
  ASSERT_TRUE(StepUntil([&] { return Up("DoubleJump"); }, 60));
  EXPECT_EQ(Label("DoubleJump"), "PRESS THE BUTTON AGAIN IN THE AIR TO JUMP TWICE");
  EXPECT_EQ(hints->_currentFeedback, "DoubleJump");
  EXPECT_EQ(engine::GameObject::Find("Double jump hint"), nullptr);  // the zone went
  // A player who takes up the keyboard reads the key's name from the next frame on.
  engine::Input::state().SetControlName(engine::InputDevice::Keyboard, "Jump", "Space");
  engine::Input::state().SetLastDevice(engine::InputDevice::Keyboard);
  Step(1);
  EXPECT_EQ(Label("DoubleJump"), "PRESS SPACE AGAIN IN THE AIR TO JUMP TWICE");

  // A single jump leaves it up; the second press in the air takes it down and marks it.
  Press("Jump", true);
  Step(4);
  Press("Jump", false);
  Step(3);
  EXPECT_TRUE(Up("DoubleJump"));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::DOUBLE_JUMP_TUTORIAL, 0), 0);
  Press("Jump", true);
  Step(2);
  Press("Jump", false);
  Step(1);
  EXPECT_FALSE(Up("DoubleJump"));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::DOUBLE_JUMP_TUTORIAL, 0), 1);
  EXPECT_TRUE(hints->_currentFeedback.empty());

  // Once per player: the event again (this level or the next) shows nothing.
  hints->EventFeedbackListener("DoubleJump");
  Step(2);
  EXPECT_FALSE(Up("DoubleJump"));
  engine::Input::state().SetAxis("Horizontal", 0.0f);
}

TEST_F(HintsTest, AHideBeforeTheHintWasUpDoesNotMarkItShown) {
  StartHintLevel();
  hints->EventFeedbackListener("HideDoubleJump");  // a double jump before the zone
  hints->EventFeedbackListener("HideJump");
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::DOUBLE_JUMP_TUTORIAL, 0), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::JUMP_TUTORIAL, 0), 0);
  hints->EventFeedbackListener("DoubleJump");
  Step(1);
  EXPECT_TRUE(Up("DoubleJump"));
}

TEST_F(HintsTest, BoneHintIsMarkedAtOnceAndGoesByItselfAfterItsTime) {
  StartHintLevel();
  hints->EventFeedbackListener("Bone");
  Step(1);
  EXPECT_TRUE(Up("Bone"));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::BONE_TUTORIAL, 0), 1);
  Step(140);  // 4.7 s
  EXPECT_TRUE(Up("Bone"));
  Step(12);
  EXPECT_FALSE(Up("Bone"));
  hints->EventFeedbackListener("Bone");
  Step(1);
  EXPECT_FALSE(Up("Bone"));
}

TEST_F(HintsTest, MoveHintStaysUntilUpTwoSecondsAndTheDogMoves) {
  StartHintLevel();
  hints->EventFeedbackListener("Move");
  Step(1);
  ASSERT_TRUE(Up("Move"));
  engine::Input::state().SetAxis("Horizontal", 1.0f);
  Step(20);  // moving, but up for less than 2 s
  hints->EventFeedbackListener("HideMove");
  EXPECT_TRUE(Up("Move"));
  engine::Input::state().SetAxis("Horizontal", 0.0f);
  Step(60);  // up long enough, but standing
  EXPECT_TRUE(Up("Move"));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::MOVE_TUTORIAL, 0), 0);
  engine::Input::state().SetAxis("Horizontal", -1.0f);
  Step(3);  // the frame's own try hides it
  EXPECT_FALSE(Up("Move"));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::MOVE_TUTORIAL, 0), 1);
  engine::Input::state().SetAxis("Horizontal", 0.0f);
}

TEST_F(HintsTest, DigHintIsMarkedOnlyWhenTheDogDugInTheSpot) {
  StartHintLevel();
  auto* skills = _02_Scripts::Player::DogSkills::Instance();
  ASSERT_NE(skills, nullptr);
  // Entering a dig spot: the dog's skills report it.
  skills->SetIsDigEnabled(true);
  Step(1);
  EXPECT_TRUE(Up("DogAction"));
  EXPECT_EQ(Label("DogAction"), "PRESS THIS BUTTON TO DIG");
  // Leaving without digging hides it and it comes back at the next spot.
  skills->SetIsDigEnabled(false);
  Step(1);
  EXPECT_FALSE(Up("DogAction"));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::DIG_ACTION_TUTORIAL, 0), 0);
  skills->SetIsDigEnabled(true);
  Step(12);
  ASSERT_TRUE(Up("DogAction"));
  // A dig that takes effect in the spot: hidden and remembered.
  Press("Dig", true);
  ASSERT_TRUE(StepUntil([&] { return !Up("DogAction"); }, 60));
  Press("Dig", false);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::DIG_ACTION_TUTORIAL, 0), 1);
  Step(30);
  skills->SetIsDigEnabled(false);
  skills->SetIsDigEnabled(true);
  Step(1);
  EXPECT_FALSE(Up("DogAction"));
}

TEST_F(HintsTest, SniffHintIsMarkedOnlyWhenTheDogSniffedOnTheTrail) {
  StartHintLevel();
  auto* skills = _02_Scripts::Player::DogSkills::Instance();
  ASSERT_NE(skills, nullptr);
  skills->SetIsSniffingEnabled(true);
  Step(1);
  ASSERT_TRUE(Up("DogAction"));
  EXPECT_EQ(Label("DogAction"), "PRESS THIS BUTTON ON THE SCENT TRAIL TO FIND A BRIDGE");
  skills->SetIsSniffingEnabled(false);  // ran over the trail
  Step(1);
  EXPECT_FALSE(Up("DogAction"));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::SNIFF_ACTION_TUTORIAL, 0), 0);
  // A zone before the trail may show it early; the sniff on the trail ends it for good.
  hints->EventFeedbackListener("SniffAction");
  skills->SetIsSniffingEnabled(true);
  Step(12);
  ASSERT_TRUE(Up("DogAction"));
  Press("Sniff", true);
  ASSERT_TRUE(StepUntil([&] { return !Up("DogAction"); }, 60));
  Press("Sniff", false);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::SNIFF_ACTION_TUTORIAL, 0), 1);
  Step(30);
  skills->SetIsSniffingEnabled(false);
  skills->SetIsSniffingEnabled(true);
  Step(1);
  EXPECT_FALSE(Up("DogAction"));
}

// The warnings before a level's new piece: up from the zone before the piece while the dog runs
// on, down and remembered at the zone past it, never again for this player; a Hide event for a
// warning that is not up changes nothing.
TEST_F(HintsTest, PieceWarningsShowOnceWithoutStoppingTheDogAndEndPastThePiece) {
  StartHintLevel();
  struct Case {
    const char* event;
    std::string_view prefKey;
    const char* text;
  };
  const Case cases[] = {
      {"RageBird", PrefKeys::RAGE_BIRD_TUTORIAL, "BIRDS SWOOP WHERE YOU STOP: KEEP RUNNING!"},
      {"CrateDrop", PrefKeys::CRATE_DROP_TUTORIAL, "WATCH A CRATE FALL, THEN RUN UNDER THE CRANE"},
      {"Chaser", PrefKeys::CHASER_TUTORIAL, "A WASP IS AFTER YOU: KEEP MOVING!"},
      {"FallingRock", PrefKeys::FALLING_ROCK_TUTORIAL, "ROCKS FALL AS YOU PASS: KEEP RUNNING!"},
      {"RollingLog", PrefKeys::ROLLING_LOG_TUTORIAL, "LOGS ROLL AT YOU: JUMP OVER THEM!"},
  };
  engine::Input::state().SetAxis("Horizontal", 1.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    const std::string hide = std::string("Hide") + c.event;
    hints->EventFeedbackListener(hide);  // early: nothing to hide, nothing remembered
    EXPECT_EQ(PlayerPrefs::GetInt(c.prefKey, 0), 0);
    hints->EventFeedbackListener(c.event);
    const float x = dog->gameObject().transform().position().x;
    Step(10);
    ASSERT_TRUE(Up("Warning"));
    EXPECT_EQ(Label("Warning"), c.text);
    EXPECT_FALSE(dog->frozen);
    EXPECT_GT(dog->gameObject().transform().position().x, x + 1.0f);  // the dog ran on
    EXPECT_EQ(PlayerPrefs::GetInt(c.prefKey, 0), 0);
    hints->EventFeedbackListener(hide);
    Step(12);
    EXPECT_FALSE(Up("Warning"));
    EXPECT_EQ(PlayerPrefs::GetInt(c.prefKey, 0), 1);
    hints->EventFeedbackListener(c.event);
    Step(1);
    EXPECT_FALSE(Up("Warning"));
  }
  engine::Input::state().SetAxis("Horizontal", 0.0f);
}

TEST_F(HintsTest, PanelSetRulesForAutoModeAndUnknownIds) {
  StartHintLevel();
  engine::LogCapture log;
  ui->FadeIn("Jump", FeedbackDisplayMode::Auto);
  EXPECT_TRUE(Up("Jump"));
  ui->FadeOut("Jump");  // Auto panels are not hidden from outside
  EXPECT_TRUE(Up("Jump"));
  Step(15);  // the show animation ends: the panel hides itself
  EXPECT_FALSE(Up("Jump"));

  ui->FadeIn("Nope", FeedbackDisplayMode::Manual);
  ui->FadeOut("Nope");
  ui->setLabel("Nope", "text");
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Warning, "Element id Nope not found why a feedback element"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Element id Nope don't found why a feedback element"));
  EXPECT_EQ(ui->modeOf("Nope"), nullptr);

  // The hint script always shows in Manual mode, so its hints stay until hidden.
  hints->ShowFeedback("Bone", FeedbackDisplayMode::Auto, "Bones!");
  Step(15);
  EXPECT_TRUE(Up("Bone"));
  ASSERT_NE(ui->modeOf("Bone"), nullptr);
  EXPECT_EQ(*ui->modeOf("Bone"), FeedbackDisplayMode::Manual);
}

TEST_F(HintsTest, DialogPagesForwardAndBackWithinItsPagesAndEndsAfterTheLast) {
  StartHintLevel();
  hints->chat1Dialog = {{"hintDialog_1", "", "R", "hintSpeakerParrot", 0},
                        {"hintDialog_2", "", "R", "hintSpeakerParrot", 1},
                        {"hintDialog_3", "", "L", "hintSpeakerDog", 2}};
  hints->EventFeedbackListener("Chat1");
  Step(1);
  ASSERT_TRUE(Up("Dialog"));
  EXPECT_TRUE(hints->chatting());
  EXPECT_TRUE(dog->frozen);
  auto* panel = ui->panelOf("Dialog")->GetComponent<FeedbackElementController>();
  engine::Animator* anim = panel->_animator.get();
  auto page = [&] { return panel->currentPage(); };
  EXPECT_EQ(page(), 0);
  EXPECT_EQ(Label("Dialog"), "Squawk! You made it to the river. Those planks float on the water.");
  EXPECT_EQ(panel->name->text, "Parrot");
  EXPECT_TRUE(anim->GetBool("emphasisR"));
  EXPECT_FALSE(panel->_backStep->gameObject().activeSelf());  // nothing to go back to

  panel->backPage();  // on the first page: stays
  EXPECT_EQ(page(), 0);
  panel->_nextStep->onClick.Invoke();
  EXPECT_EQ(page(), 1);
  EXPECT_TRUE(panel->_backStep->gameObject().activeSelf());
  panel->_nextStep->onClick.Invoke();
  EXPECT_EQ(page(), 2);
  EXPECT_EQ(panel->name->text, "Gixo");
  EXPECT_TRUE(anim->GetBool("emphasisL"));
  EXPECT_FALSE(anim->GetBool("emphasisR"));
  EXPECT_LT(panel->CharacterR->GetComponent<engine::Image>()->color.a, 1.0f);  // listening
  EXPECT_FLOAT_EQ(panel->CharacterL->GetComponent<engine::Image>()->color.a, 1.0f);
  panel->_backStep->onClick.Invoke();
  EXPECT_EQ(page(), 1);
  EXPECT_EQ(Label("Dialog"),
            "Stand on one and it sinks a little under you: jump off before it dips too far.");
  panel->backPage();
  panel->backPage();
  EXPECT_EQ(page(), 0);
  Step(20);  // the end of the show animation does not end a dialog
  EXPECT_TRUE(Up("Dialog"));

  for (int i = 0; i < 3; ++i) panel->nextPage();  // to the last page, then past it
  EXPECT_FALSE(hints->chatting());
  EXPECT_FALSE(ui->panelOf("Dialog")->activeSelf());
  EXPECT_EQ(ui->modeOf("Dialog"), nullptr);
  EXPECT_FALSE(dog->frozen);
}

TEST_F(HintsTest, DialogWithAKeyShowsOncePerPlayer) {
  StartHintLevel();
  hints->chat1Key = "hillHintFunicularSeen";
  hints->chat1Dialog = {{"hintDialog_1", "", "R", "hintSpeakerParrot", 0}};
  hints->EventFeedbackListener("Chat1");
  Step(1);
  ASSERT_TRUE(hints->chatting());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("hillHintFunicularSeen", 0), 1);
  ui->panelOf("Dialog")->GetComponent<FeedbackElementController>()->nextPage();
  ASSERT_FALSE(hints->chatting());

  // The next time (this play or a later one) the dialog stays away and the dog runs on.
  hints->EventFeedbackListener("Chat1");
  Step(1);
  EXPECT_FALSE(hints->chatting());
  EXPECT_FALSE(dog->frozen);
  EXPECT_FALSE(ui->panelOf("Dialog")->activeSelf());
}

}  // namespace
}  // namespace zg::testing

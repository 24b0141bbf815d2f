// TutorialController: the introduction level's conductor. It owns the tutorial's HUD objects
// and panels and switches them on step by step as the dog walks through the step zones:
// first the story panel (dog frozen), then the move controls of the player's scheme, the
// jump button (simple jump, then high jump), the bark, dig and sniff buttons, and the dialog
// panel that explains each step.
//
// The level controller hands itself over at its start (SetLevelController), which hides
// everything the steps show later. The step zones reach the controller through a component
// reference and call its operations by name (ShowDig, ShowSniff, ShowTutorialDialog,
// HideTutorialDialog, ...), so every operation a zone uses is listed in Reflect.
#pragma once

#include <string>

#include "level/i_tutorial_driver.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "player/i_skill_lessons.h"
#include "tutorial/generic_tutorial.h"

namespace zg {

class AbsLevelControllerBase;

class TutorialController : public engine::Component,
                           public ITutorialDriver,
                           public _02_Scripts::Player::ISkillLessons {
 public:
  engine::Ref<engine::GameObject> joystick;  // scene: the joystick control set
  engine::Ref<engine::GameObject> input;     // scene: the button control set
  engine::Ref<engine::GameObject> jump;      // scene: the action buttons
  engine::Ref<engine::GameObject> bark;
  engine::Ref<engine::GameObject> dig;
  engine::Ref<engine::GameObject> sniff;
  engine::Ref<engine::GameObject> powerUp;  // scene: may be absent
  engine::Ref<engine::GameObject> globe;    // scene: HUD parts shown later
  engine::Ref<engine::GameObject> gems;
  engine::Ref<engine::GameObject> letters;
  engine::Ref<engine::GameObject> time;  // not switched by any step
  engine::Ref<engine::GameObject> scoreBar;
  engine::Ref<engine::GameObject> panelHistory;  // scene: the story panel (HistoryController)
  engine::Ref<engine::GameObject> panelMoveTutorial;
  engine::Ref<engine::GameObject> panelJumpTutorial;
  engine::Ref<engine::GameObject> panelDialogTutorial;
  engine::Ref<GenericTutorial> genericTutorial;        // scene: the dialog panel's text
  bool hasStory = true;                                // scene: open with the story panel
  engine::Ref<engine::AudioSource> inGameAudioSource;  // scene: the level's music

  // From the level controller at its start: remembers it and hides what the steps show later.
  void SetLevelController(AbsLevelControllerBase* lv) override;
  AbsLevelControllerBase* GetLevelController() const { return _levelController; }

  void Start() override;

  // After the story panel: HUD up, dog free, music on, first step.
  void Init();

  void InitMove();
  void FinishMove();
  void InitJump();
  void StopJump();
  void InitJumpHigh();
  void StopJumpHigh();
  void JumpCompleted();

  void ShowJump();
  void ShowBark();
  void ShowDig();
  void ShowSniff();
  void ShowPowerUp();
  void ShowGlobe();
  void ShowGems();
  void ShowLetters();

  void ShowTutorialDialog(std::string key);
  void HideTutorialDialog();

  // What the dig and sniff lessons of the dog's folder ask for.
  void ShowSkillButton(_02_Scripts::Player::LessonSkill skill) override {
    if (skill == _02_Scripts::Player::LessonSkill::Dig) {
      ShowDig();
    } else {
      ShowSniff();
    }
  }
  void ShowLessonDialog(const std::string& key) override { ShowTutorialDialog(key); }
  void HideLessonDialog() override { HideTutorialDialog(); }

  template <class F>
  static void Reflect(F& f) {
    f.Field("joystick", &TutorialController::joystick);
    f.Field("input", &TutorialController::input);
    f.Field("jump", &TutorialController::jump);
    f.Field("bark", &TutorialController::bark);
    f.Field("dig", &TutorialController::dig);
    f.Field("sniff", &TutorialController::sniff);
    f.Field("powerUp", &TutorialController::powerUp);
    f.Field("globe", &TutorialController::globe);
    f.Field("gems", &TutorialController::gems);
    f.Field("letters", &TutorialController::letters);
    f.Field("time", &TutorialController::time);
    f.Field("scoreBar", &TutorialController::scoreBar);
    f.Field("panelHistory", &TutorialController::panelHistory);
    f.Field("panelMoveTutorial", &TutorialController::panelMoveTutorial);
    f.Field("panelJumpTutorial", &TutorialController::panelJumpTutorial);
    f.Field("panelDialogTutorial", &TutorialController::panelDialogTutorial);
    f.Field("genericTutorial", &TutorialController::genericTutorial);
    f.Field("hasStory", &TutorialController::hasStory);
    f.Field("inGameAudioSource", &TutorialController::inGameAudioSource);
    f.Method("Init", &TutorialController::Init);
    f.Method("InitMove", &TutorialController::InitMove);
    f.Method("FinishMove", &TutorialController::FinishMove);
    f.Method("InitJump", &TutorialController::InitJump);
    f.Method("StopJump", &TutorialController::StopJump);
    f.Method("InitJumpHigh", &TutorialController::InitJumpHigh);
    f.Method("StopJumpHigh", &TutorialController::StopJumpHigh);
    f.Method("JumpCompleted", &TutorialController::JumpCompleted);
    f.Method("ShowJump", &TutorialController::ShowJump);
    f.Method("ShowBark", &TutorialController::ShowBark);
    f.Method("ShowDig", &TutorialController::ShowDig);
    f.Method("ShowSniff", &TutorialController::ShowSniff);
    f.Method("ShowPowerUp", &TutorialController::ShowPowerUp);
    f.Method("ShowGlobe", &TutorialController::ShowGlobe);
    f.Method("ShowGems", &TutorialController::ShowGems);
    f.Method("ShowLetters", &TutorialController::ShowLetters);
    f.Method("ShowTutorialDialog", &TutorialController::ShowTutorialDialog);
    f.Method("HideTutorialDialog", &TutorialController::HideTutorialDialog);
  }

 private:
  AbsLevelControllerBase* _levelController = nullptr;
};

}  // namespace zg

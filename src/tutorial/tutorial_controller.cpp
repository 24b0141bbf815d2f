#include "tutorial/tutorial_controller.h"

#include "common/global_settings.h"
#include "common/pref_keys.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/core/component_registry.h"
#include "player/player_behaviour.h"
#include "shell/sound_manager.h"
#include "tutorial/history_controller.h"
#include "tutorial/jump_tutorial.h"

namespace zg {

namespace {

using _02_Scripts::Player::PlayerBehaviour;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

bool IsShown(const engine::Ref<engine::GameObject>& object) {
  return object && object->activeSelf();
}

void SetDogFrozen(bool frozen) {
  if (PlayerBehaviour* dog = PlayerBehaviour::Instance()) dog->frozen = frozen;
}

JumpTutorial* JumpPanel(const engine::Ref<engine::GameObject>& panel) {
  return panel ? panel->GetComponent<JumpTutorial>() : nullptr;
}

}  // namespace

void TutorialController::SetLevelController(AbsLevelControllerBase* lv) {
  _levelController = lv;
  // Everything the steps bring up later starts hidden.
  SetShown(input, false);
  SetShown(jump, false);
  SetShown(bark, false);
  SetShown(dig, false);
  SetShown(sniff, false);
  SetShown(powerUp, false);
  SetShown(globe, false);
  SetShown(gems, false);
  SetShown(letters, false);
  SetShown(panelMoveTutorial, false);
  SetShown(panelJumpTutorial, false);
  SetShown(scoreBar, false);
}

void TutorialController::Start() {
  bool storyWithoutPanel = false;
  if (hasStory) {
    SetDogFrozen(true);
    SetShown(scoreBar, false);
    SetShown(panelHistory, true);
    HistoryController* history =
        panelHistory ? panelHistory->GetComponent<HistoryController>() : nullptr;
    if (history != nullptr) {
      engine::Ref<TutorialController> self(this);
      history->SetFinishedCallback([self] {
        if (self) self->Init();
      });
    } else {
      storyWithoutPanel = true;
    }
  }
  SetShown(panelMoveTutorial, false);
  SetShown(panelJumpTutorial, false);
  if (storyWithoutPanel) {
    // Nothing could close the story: the dog would stay frozen for ever.
    engine::Log::Warningf(
        "TutorialController on '{}': field 'panelHistory' has no HistoryController; the "
        "tutorial starts without the story",
        gameObject().name());
    Init();
  }
}

void TutorialController::Init() {
  SetShown(scoreBar, true);
  SetDogFrozen(false);
  SetShown(panelHistory, false);
  if (inGameAudioSource) {
    // The menu music of the sound manager would go on beside the level's: its source takes the
    // level's clip, which stops it.
    if (auto* sound = _02_Scripts::GameManager::SoundManager::Instance()) {
      sound->SetMainClip(inGameAudioSource->clip);
    }
    inGameAudioSource->Play();
  }
  InitMove();
}

void TutorialController::InitMove() {
  const std::string mode = engine::PlayerPrefs::GetString(
      PrefKeys::TYPE_CONTROL, _02_Scripts::GameManager::GlobalSettings::DEFAULT_CONTROL);
  const bool buttons = mode == "Buttons";
  SetShown(joystick, !buttons);
  SetShown(input, buttons);
  SetShown(jump, false);
  SetShown(panelMoveTutorial, true);
}

void TutorialController::FinishMove() {
  engine::Log::Debug("Finish Move");
  SetShown(panelMoveTutorial, false);
}

void TutorialController::InitJump() {
  if (IsShown(panelMoveTutorial)) SetShown(panelMoveTutorial, false);
  SetShown(panelJumpTutorial, true);
  SetShown(jump, true);
  if (JumpTutorial* panel = JumpPanel(panelJumpTutorial)) panel->ShowSimpleJump();
}

void TutorialController::InitJumpHigh() {
  if (IsShown(panelMoveTutorial)) SetShown(panelMoveTutorial, false);
  SetShown(panelJumpTutorial, true);
  SetShown(jump, true);
  if (JumpTutorial* panel = JumpPanel(panelJumpTutorial)) panel->ShowHighJump();
}

void TutorialController::StopJump() {
  if (IsShown(panelMoveTutorial)) SetShown(panelMoveTutorial, false);
  if (JumpTutorial* panel = JumpPanel(panelJumpTutorial)) panel->HideSimpleJump();
  SetShown(panelJumpTutorial, false);
}

void TutorialController::StopJumpHigh() {
  if (IsShown(panelMoveTutorial)) SetShown(panelMoveTutorial, false);
  if (JumpTutorial* panel = JumpPanel(panelJumpTutorial)) panel->HideHighJump();
  SetShown(panelJumpTutorial, false);
}

void TutorialController::JumpCompleted() {
  engine::Log::Debug("Jump Completed");
}

void TutorialController::ShowJump() {
  SetShown(jump, true);
}
void TutorialController::ShowBark() {
  SetShown(bark, true);
}
void TutorialController::ShowDig() {
  SetShown(dig, true);
}
void TutorialController::ShowSniff() {
  SetShown(sniff, true);
}
void TutorialController::ShowPowerUp() {
  SetShown(powerUp, true);
}
void TutorialController::ShowGlobe() {
  SetShown(globe, true);
}
void TutorialController::ShowGems() {
  SetShown(gems, true);
}
void TutorialController::ShowLetters() {
  SetShown(letters, true);
}

void TutorialController::ShowTutorialDialog(std::string key) {
  SetShown(panelDialogTutorial, true);
  if (genericTutorial) genericTutorial->SetLabel(std::move(key));
}

void TutorialController::HideTutorialDialog() {
  SetShown(panelDialogTutorial, false);
}

ZG_REGISTER_COMPONENT(TutorialController);

}  // namespace zg

// A level's hint script and the zones that talk to it.
//
//   FeedbackEvent      what a hint listener hears: named hint events ("Jump", "HideJump", ...)
//   FeedbackEventimpl  a trigger zone that sends its `keyEvent` to the listener on `_levelRules`
//                      when the dog enters it (and then removes itself, by default)
//   LevelInstance      the base of a level's hint script: the event table below, each hint
//                      shown once per player (remembered in the preference store) and hidden
//                      when the player has done the thing; the dog's jump and skill hooks report
//                      to it
//   LevelHints         the story levels' script: the base, with an optional dialog at start
//                      ("initialDialog") and one on the event "Chat1" ("chat1Dialog", once per
//                      player with "chat1Key"), each paged on the panel "Dialog" while the dog
//                      waits
//
// Events, with the preference key that makes the hint a once-per-player hint:
//   Jump / HideJump             panel "Jump", "JumpTutorial" (set when the dog did jump)
//   DoubleJump / HideDoubleJump panel "DoubleJump", "DoubleJumpTutorial" (set on a double jump)
//   HighJump / HideHighJump / HideHighJumpComplete   panel "Jump", "HighJumpTutorial"
//   Move / HideMove             panel "Move", "MoveTutorial" (hidden once up 2 s and moving)
//   Bone / HideBone             panel "Bone", "BoneTutorial" (set at once; hides after 5 s)
//   DigAction / HideDigAction   panel "DogAction", "DigActionTutorial" (set when a dig took
//                               effect; leaving the dig spot only hides it)
//   SniffAction / HideSniffAction  panel "DogAction", "SniffActionTutorial" (as the dig hint,
//                               for the sniff on a scent trail)
//   BarkAction / HideBarkAction panel "DogAction" (every time)
//   RageBird, CrateDrop, Chaser, FallingRock, RollingLog / Hide + the same
//                               panel "Warning", "<event>Tutorial": a warning before a level
//                               piece, up until a zone past the piece sends the Hide event
//   Chat1 / EndChat             the script's Chat1() / EndChat()
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "level/hints/feedback_ui_controller.h"
#include "platform/core/component.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/physics/collider.h"
#include "player/player_behaviour.h"
#include "translate/control_hints.h"

namespace zg {

class AbsLevelControllerBase;

class FeedbackEvent {
 public:
  virtual ~FeedbackEvent() = default;
  virtual void EventFeedbackListener(const std::string& eventName) = 0;
};

class FeedbackEventimpl : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _levelRules;  // the object carrying the hint listener
  std::string keyEvent;
  bool destroyInAction = true;

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("_levelRules", &FeedbackEventimpl::_levelRules);
    f.Field("keyEvent", &FeedbackEventimpl::keyEvent);
    f.Field("destroyInAction", &FeedbackEventimpl::destroyInAction);
  }

 private:
  FeedbackEvent* Listener() const;
  FeedbackEvent* _feedbackEvent = nullptr;
};

class LevelInstance : public engine::Component, public FeedbackEvent {
 public:
  engine::Ref<AbsLevelControllerBase> _levelController;  // scene: the level's controller
  bool _showInital = false;
  bool _active = false;
  std::string _currentFeedback;  // the hint on screen, empty for none
  float timeGhostFeedback = 5.0f;
  float timeBoneFeedback = 5.0f;
  float timeCoinFeedback = 5.0f;
  float _initTime = 0.0f;  // game time the last hint was shown
  bool isFeedbackDoubleJumpVisible = false;
  bool isFeedbackJumpVisible = false;
  bool isFeedbackBoneVisible = false;
  bool isFeedbackInitialVisible = false;
  bool isFeedbackMoveVisible = false;
  bool isFeedbackDigVisible = false;
  float gameTimer = 0.0f;  // seconds the bone hint has been up
  std::string _characterL;
  std::string _characterR;
  std::string _characterR2;
  bool isJumpTutorialEnabled = true;
  bool isDoubleJumpTutorialEnabled = false;
  bool isDigTutorialEnabled = false;    // the dog's dig spots report to this script
  bool isSniffTutorialEnabled = false;  // the dog's scent trails report to this script
  bool isFeedbackSniffVisible = false;

  void EventFeedbackListener(const std::string& eventName) override;

  virtual void ShowInitialHelp() = 0;
  virtual void HideInitialHelp() = 0;
  virtual void EndChat() = 0;
  virtual void Chat1() = 0;
  virtual void ShowFeedbackDoubleJump();
  virtual void HideFeedbackDoubleJump();
  virtual void ShowFeedbackJump();
  virtual void HideFeedbackJump();

  // For the level script: at start (connects the dog's hooks) and on every frame.
  void ParentStart();
  void ParentUpdate();

  // Forwarded to the level controller (always in Manual mode); nothing without one.
  void ShowFeedback(const std::string& id, FeedbackDisplayMode mode, const std::string& text);
  void ShowFeedback(const std::string& id, FeedbackDisplayMode mode);
  void HideFeedback(const std::string& id);

  template <class F>
  static void Reflect(F& f) {
    f.Field("_levelController", &LevelInstance::_levelController);
    f.Field("_showInital", &LevelInstance::_showInital);
    f.Field("timeGhostFeedback", &LevelInstance::timeGhostFeedback);
    f.Field("timeBoneFeedback", &LevelInstance::timeBoneFeedback);
    f.Field("timeCoinFeedback", &LevelInstance::timeCoinFeedback);
    f.Field("_characterL", &LevelInstance::_characterL);
    f.Field("_characterR", &LevelInstance::_characterR);
    f.Field("_characterR2", &LevelInstance::_characterR2);
    f.Field("isJumpTutorialEnabled", &LevelInstance::isJumpTutorialEnabled);
    f.Field("isDoubleJumpTutorialEnabled", &LevelInstance::isDoubleJumpTutorialEnabled);
    f.Field("isDigTutorialEnabled", &LevelInstance::isDigTutorialEnabled);
    f.Field("isSniffTutorialEnabled", &LevelInstance::isSniffTutorialEnabled);
  }

 protected:
  engine::Ref<_02_Scripts::Player::PlayerBehaviour> _vuskaleo;  // the dog, taken at start

 private:
  std::string ControlText(const char* touchKey, const char* touchDefault, const char* keysKey,
                          const char* keysDefault, const char* control);
  void ShowHint(const std::string& key, const std::string& panel, const std::string& text);
  void HideHint(const std::string& panel);
  void TryHideMove();
  // A warning about a level piece (kPieceWarnings) or its Hide event: handles it and says so.
  bool PieceWarningEvent(const std::string& eventName);

  // The hint on screen when it names a control, and the device it was worded for.
  std::optional<_10_Modules::Translate::ControlHint> controlHint_;
  engine::InputDevice hintDevice_ = engine::InputDevice::Touch;
  std::string hintPanel_;
  std::string warningUp_;  // the piece whose warning is on screen, empty for none
};

class LevelHints : public LevelInstance {
 public:
  std::vector<DialogItem> initialDialog;
  std::vector<DialogItem> chat1Dialog;
  std::string dialogPanel = "Dialog";
  // The preference key that makes the Chat1 dialog a once-per-player hint (set when it shows);
  // empty: the dialog shows every time.
  std::string chat1Key;

  bool chatting() const { return chatting_; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ShowInitialHelp() override;
  void HideInitialHelp() override {}
  void EndChat() override;
  void Chat1() override;

  template <class F>
  static void Reflect(F& f) {
    LevelInstance::Reflect(f);
    f.Field("initialDialog", &LevelHints::initialDialog);
    f.Field("chat1Dialog", &LevelHints::chat1Dialog);
    f.Field("dialogPanel", &LevelHints::dialogPanel);
    f.Field("chat1Key", &LevelHints::chat1Key);
    f.Method("Chat1", &LevelHints::Chat1);
    f.Method("EndChat", &LevelHints::EndChat);
  }

 private:
  void Chat(const std::vector<DialogItem>& items);
  bool chatting_ = false;
  bool froze_ = false;
};

}  // namespace zg

#include "level/hints/level_instance.h"

#include <cmath>
#include <string_view>

#include "common/pref_keys.h"
#include "level/abs_level_controller_base.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "player/dog_skills.h"
#include "player/player_behaviour.h"
#include "translate/control_hints.h"
#include "translate/locale_text.h"

namespace zg {

using _10_Modules::Translate::ControlHint;
using _10_Modules::Translate::HintText;
using _10_Modules::Translate::LocaleText;
using engine::PlayerPrefs;

namespace {

engine::InputDevice LastDevice() {
  return engine::Engine::Current().input().lastDevice();
}

// Warnings about a level piece, on the panel "Warning": the event names the piece, shows the
// warning once per player and stays up until "Hide" + the event (a zone past the piece), which
// remembers it.
struct PieceWarning {
  std::string_view event;
  std::string_view prefKey;
  const char* textKey;
  const char* textDefault;
};

constexpr PieceWarning kPieceWarnings[] = {
    {"RageBird", PrefKeys::RAGE_BIRD_TUTORIAL, "RageBirdFeedback",
     "Birds swoop where you stop: keep running!"},
    {"CrateDrop", PrefKeys::CRATE_DROP_TUTORIAL, "CrateDropFeedback",
     "Watch a crate fall, then run under the crane"},
    {"Chaser", PrefKeys::CHASER_TUTORIAL, "ChaserFeedback", "A wasp is after you: keep moving!"},
    {"FallingRock", PrefKeys::FALLING_ROCK_TUTORIAL, "FallingRockFeedback",
     "Rocks fall as you pass: keep running!"},
    {"RollingLog", PrefKeys::ROLLING_LOG_TUTORIAL, "RollingLogFeedback",
     "Logs roll at you: jump over them!"},
};

constexpr std::string_view kWarningPanel = "Warning";

}  // namespace

std::string LevelInstance::ControlText(const char* touchKey, const char* touchDefault,
                                       const char* keysKey, const char* keysDefault,
                                       const char* control) {
  // The hint names the control of the device the player used last; ParentUpdate words it again
  // when the player changes device while it is up.
  controlHint_ = ControlHint{touchKey, touchDefault, keysKey, keysDefault, control};
  hintDevice_ = LastDevice();
  return HintText(*controlHint_, hintDevice_, true);
}

// FeedbackEventimpl

FeedbackEvent* FeedbackEventimpl::Listener() const {
  engine::GameObject* rules = _levelRules.get();
  return rules == nullptr ? nullptr : rules->GetComponent<FeedbackEvent>();
}

void FeedbackEventimpl::Awake() {
  _feedbackEvent = Listener();
}

void FeedbackEventimpl::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player") || !_levelRules) return;
  _feedbackEvent = Listener();
  if (_feedbackEvent != nullptr) _feedbackEvent->EventFeedbackListener(keyEvent);
  if (destroyInAction) engine::Destroy(gameObject());
}

ZG_REGISTER_COMPONENT(FeedbackEventimpl);

// LevelInstance

void LevelInstance::ShowFeedback(const std::string& id, FeedbackDisplayMode /*mode*/,
                                 const std::string& text) {
  if (AbsLevelControllerBase* controller = _levelController.get()) {
    controller->ShowFeedback(id, FeedbackDisplayMode::Manual, text);
  }
}

void LevelInstance::ShowFeedback(const std::string& id, FeedbackDisplayMode /*mode*/) {
  if (AbsLevelControllerBase* controller = _levelController.get()) {
    controller->ShowFeedback(id, FeedbackDisplayMode::Manual);
  }
}

void LevelInstance::HideFeedback(const std::string& id) {
  if (AbsLevelControllerBase* controller = _levelController.get()) controller->HideFeedback(id);
}

void LevelInstance::ShowHint(const std::string& key, const std::string& panel,
                             const std::string& text) {
  _currentFeedback = key;
  hintPanel_ = panel;
  engine::Log::Infof("[LevelInstance] hint '{}' shown on panel '{}'", key, panel);
  ShowFeedback(panel, FeedbackDisplayMode::Manual, text);
  _initTime = engine::Time::time();
}

void LevelInstance::HideHint(const std::string& panel) {
  if (!_currentFeedback.empty()) {
    engine::Log::Infof("[LevelInstance] hint '{}' hidden (panel '{}')", _currentFeedback, panel);
  }
  HideFeedback(panel);
  _currentFeedback.clear();
  controlHint_.reset();
}

void LevelInstance::ParentStart() {
  _vuskaleo = _02_Scripts::Player::PlayerBehaviour::Instance();
  engine::Ref<LevelInstance> self(this);
  auto listener = [self](const std::string& eventName) {
    if (self) self->EventFeedbackListener(eventName);
  };
  if (_vuskaleo) {
    _vuskaleo->feedBackEvents = listener;
    _vuskaleo->isJumpTutorialEnabled = isJumpTutorialEnabled;
    _vuskaleo->isDoubleJumpTutorialEnabled = isDoubleJumpTutorialEnabled;
  }
  if (isDigTutorialEnabled || isSniffTutorialEnabled) {
    if (auto* skills = _02_Scripts::Player::DogSkills::Instance()) {
      skills->SetFeedbackEvent(listener);
      if (isDigTutorialEnabled) skills->isDigFeedbackEnabled = true;
      if (isSniffTutorialEnabled) skills->isSniffFeedbackEnabled = true;
    }
  }
  if (_showInital) {
    engine::Log::Info("[LevelInstance] the level's initial help is shown");
    ShowInitialHelp();
  }
}

void LevelInstance::TryHideMove() {
  if (!isFeedbackMoveVisible) return;
  if (engine::Time::time() - _initTime < 2.0f || !_vuskaleo) return;
  auto* body = _vuskaleo->gameObject().GetComponent<engine::Rigidbody>();
  if (body == nullptr || std::abs(body->velocity().x) <= 0.01f) return;
  HideHint("Move");
  isFeedbackMoveVisible = false;
  PlayerPrefs::SetInt(PrefKeys::MOVE_TUTORIAL, 1);
}

void LevelInstance::ParentUpdate() {
  if (isFeedbackBoneVisible) {
    gameTimer += engine::Time::deltaTime();
    if (gameTimer > timeBoneFeedback) EventFeedbackListener("HideBone");
  }
  TryHideMove();
  if (controlHint_ && !_currentFeedback.empty() && LastDevice() != hintDevice_) {
    hintDevice_ = LastDevice();
    ShowFeedback(hintPanel_, FeedbackDisplayMode::Manual,
                 HintText(*controlHint_, hintDevice_, true));
  }
  if (_showInital) HideInitialHelp();
}

void LevelInstance::ShowFeedbackDoubleJump() {
  isFeedbackDoubleJumpVisible = true;
  ShowHint("DoubleJump", "DoubleJump",
           ControlText("DoubleJumpFeedback", "Press the button again in the air to jump twice",
                       "pressKeyToDoubleJump", "Press {0} again in the air to jump twice", "Jump"));
}

void LevelInstance::HideFeedbackDoubleJump() {
  HideHint("DoubleJump");
  if (isFeedbackDoubleJumpVisible) PlayerPrefs::SetInt(PrefKeys::DOUBLE_JUMP_TUTORIAL, 1);
  isFeedbackDoubleJumpVisible = false;
}

void LevelInstance::ShowFeedbackJump() {
  ShowHint("Jump", "Jump",
           ControlText("JumpFeedback", "Press this button to jump", "pressKeyToJump",
                       "Press {0} to jump", "Jump"));
  isFeedbackJumpVisible = true;
}

void LevelInstance::HideFeedbackJump() {
  HideHint("Jump");
  if (isFeedbackJumpVisible) PlayerPrefs::SetInt(PrefKeys::JUMP_TUTORIAL, 1);
  isFeedbackJumpVisible = false;
}

bool LevelInstance::PieceWarningEvent(const std::string& eventName) {
  for (const PieceWarning& warning : kPieceWarnings) {
    if (eventName == warning.event) {
      if (PlayerPrefs::GetInt(warning.prefKey, 0) != 0 || warningUp_ == warning.event) return true;
      controlHint_.reset();
      ShowHint(eventName, std::string(kWarningPanel),
               LocaleText::get(warning.textKey, warning.textDefault, true));
      warningUp_ = eventName;
      return true;
    }
    if (eventName.size() == warning.event.size() + 4 && eventName.rfind("Hide", 0) == 0 &&
        eventName.compare(4, std::string::npos, warning.event) == 0) {
      if (warningUp_ != warning.event) return true;
      PlayerPrefs::SetInt(warning.prefKey, 1);
      warningUp_.clear();
      if (_currentFeedback == warning.event) {
        HideHint(std::string(kWarningPanel));
      } else {
        HideFeedback(std::string(kWarningPanel));
      }
      return true;
    }
  }
  return false;
}

void LevelInstance::EventFeedbackListener(const std::string& eventName) {
  const auto seen = [](std::string_view key) { return PlayerPrefs::GetInt(key, 0) != 0; };
  if (PieceWarningEvent(eventName)) return;
  if (eventName == "Jump") {
    if (!seen(PrefKeys::JUMP_TUTORIAL)) ShowFeedbackJump();
  } else if (eventName == "HideJump") {
    HideFeedbackJump();
  } else if (eventName == "DoubleJump") {
    if (!seen(PrefKeys::DOUBLE_JUMP_TUTORIAL)) ShowFeedbackDoubleJump();
  } else if (eventName == "HideDoubleJump") {
    HideFeedbackDoubleJump();
  } else if (eventName == "HighJump") {
    if (!seen(PrefKeys::HIGH_JUMP_TUTORIAL)) {
      ShowHint("HighJump", "Jump",
               ControlText("HighJumpFeedback", "Hold the button to jump higher",
                           "holdKeyToJumpHigher", "Hold {0} to jump higher", "Jump"));
    }
  } else if (eventName == "HideHighJump") {
    HideHint("Jump");
  } else if (eventName == "HideHighJumpComplete") {
    PlayerPrefs::SetInt(PrefKeys::HIGH_JUMP_TUTORIAL, 1);
    HideHint("Jump");
  } else if (eventName == "Move") {
    if (!seen(PrefKeys::MOVE_TUTORIAL)) {
      ShowHint("Move", "Move",
               ControlText("MoveFeedback", "Press a direction to move", "useKeysToMove",
                           "Use {0} to move", "Horizontal"));
      isFeedbackMoveVisible = true;
    }
  } else if (eventName == "HideMove") {
    TryHideMove();
  } else if (eventName == "Bone") {
    if (!seen(PrefKeys::BONE_TUTORIAL)) {
      controlHint_.reset();
      ShowHint("Bone", "Bone",
               LocaleText::get("BoneFeedback", "Collect 100 bones to earn a star", true));
      PlayerPrefs::SetInt(PrefKeys::BONE_TUTORIAL, 1);
      isFeedbackBoneVisible = true;
      gameTimer = 0.0f;
    }
  } else if (eventName == "HideBone") {
    HideHint("Bone");
    isFeedbackBoneVisible = false;
    gameTimer = 0.0f;
  } else if (eventName == "DigAction") {
    if (!seen(PrefKeys::DIG_ACTION_TUTORIAL)) {
      ShowHint("DigAction", "DogAction",
               ControlText("DigActionFeedback", "Press this button to dig", "pressKeyToDig",
                           "Press {0} to dig", "Dig"));
      isFeedbackDigVisible = true;
    }
  } else if (eventName == "HideDigAction") {
    if (!isFeedbackDigVisible) return;
    // The dog reports a dig that took effect while the dig spot still offers the dig; leaving
    // the spot turns the dig off first.
    auto* skills = _02_Scripts::Player::DogSkills::Instance();
    if (skills != nullptr && skills->isDigEnabled) {
      PlayerPrefs::SetInt(PrefKeys::DIG_ACTION_TUTORIAL, 1);
    }
    HideHint("DogAction");
    isFeedbackDigVisible = false;
  } else if (eventName == "SniffAction") {
    if (!seen(PrefKeys::SNIFF_ACTION_TUTORIAL)) {
      ShowHint("SniffAction", "DogAction",
               ControlText(
                   "SniffActionFeedback", "Press this button on the scent trail to find a bridge",
                   "pressKeyToSniff", "Press {0} on the scent trail to find a bridge", "Sniff"));
      isFeedbackSniffVisible = true;
    }
  } else if (eventName == "HideSniffAction") {
    if (!isFeedbackSniffVisible) return;
    // As for the dig: a sniff that took effect arrives while the trail still offers the sniff.
    auto* skills = _02_Scripts::Player::DogSkills::Instance();
    if (skills != nullptr && skills->isSniffEnabled) {
      PlayerPrefs::SetInt(PrefKeys::SNIFF_ACTION_TUTORIAL, 1);
    }
    HideHint("DogAction");
    isFeedbackSniffVisible = false;
  } else if (eventName == "BarkAction") {
    ShowHint("BarkAction", "DogAction",
             ControlText("BarkActionFeedback", "Press this button to bark", "pressKeyToBark",
                         "Press {0} to bark", "Bark"));
  } else if (eventName == "HideBarkAction") {
    HideHint("DogAction");
  } else if (eventName == "Chat1") {
    Chat1();
  } else if (eventName == "EndChat") {
    EndChat();
  }
}

// LevelHints

void LevelHints::Start() {
  ParentStart();
}

void LevelHints::Update() {
  ParentUpdate();
}

void LevelHints::OnDestroy() {
  if (froze_ && _vuskaleo) _vuskaleo->UnFreeze();
}

void LevelHints::Chat(const std::vector<DialogItem>& items) {
  if (items.empty() || chatting_) return;
  AbsLevelControllerBase* controller = _levelController.get();
  engine::Component* set =
      controller == nullptr ? nullptr : controller->_feedbackUiController.get();
  auto* ui = dynamic_cast<FeedbackUIController*>(set);
  if (ui == nullptr && set != nullptr) ui = set->gameObject().GetComponent<FeedbackUIController>();
  if (ui == nullptr) return;
  chatting_ = true;
  // The dog waits while the characters talk.
  if (_vuskaleo && !_vuskaleo->frozen) {
    _vuskaleo->Freeze();
    froze_ = true;
    // A frozen dog slides on; it stands while the characters talk.
    if (auto* body = _vuskaleo->gameObject().GetComponent<engine::Rigidbody>()) {
      body->SetVelocityOnAxis(0, 0.0f);
    }
  }
  if (!_characterL.empty()) ui->setImages(dialogPanel, "L", _characterL);
  if (!_characterR.empty()) ui->setImages(dialogPanel, "R", _characterR);
  engine::Ref<LevelHints> self(this);
  engine::Log::Infof("[LevelInstance] dialog of {} pages on panel '{}'", items.size(), dialogPanel);
  ui->FadeIn(dialogPanel, items, FeedbackDisplayMode::Auto, [self] {
    if (self) self->EndChat();
  });
}

void LevelHints::ShowInitialHelp() {
  isFeedbackInitialVisible = true;
  Chat(initialDialog);
}

void LevelHints::Chat1() {
  if (!chat1Key.empty() && PlayerPrefs::GetInt(chat1Key, 0) != 0) return;  // seen before
  Chat(chat1Dialog);
  if (chatting_ && !chat1Key.empty()) PlayerPrefs::SetInt(chat1Key, 1);
}

void LevelHints::EndChat() {
  if (!chatting_) return;
  chatting_ = false;
  isFeedbackInitialVisible = false;
  engine::Log::Info("[LevelInstance] dialog ended");
  if (froze_ && _vuskaleo) _vuskaleo->UnFreeze();
  froze_ = false;
}

ZG_REGISTER_COMPONENT(LevelHints);

}  // namespace zg

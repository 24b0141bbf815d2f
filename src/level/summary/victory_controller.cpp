#include "level/summary/victory_controller.h"

#include <utility>

#include "platform/core/component_registry.h"
#include "shell/sound_manager.h"
#include "translate/locale_text.h"

namespace zg {

using _02_Scripts::GameManager::SoundManager;
using _10_Modules::Translate::LocaleText;

namespace {
void PlayButtonSound() {
  if (auto* sound = SoundManager::Instance()) sound->PlayGUIEffect("buttonNav");
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Runs a copy: the action may replace the stored one or hide this screen.
void Run(const IVictoryScreen::Action& action) {
  if (action) {
    auto copy = action;
    copy();
  }
}
}  // namespace

// Bound at creation rather than at the first frame, so a tap in the very frame the screen first
// shows already reaches its action.
void VictoryController::Awake() {
  SetShown(labelFeedback, false);
  engine::Ref<VictoryController> self(this);
  if (reset) {
    reset->onClick.AddListener([self] {
      if (self) self->OnReset();
    });
  }
  if (done) {
    done->onClick.AddListener([self] {
      if (self) self->OnDone();
    });
  }
  if (doubleBones) {
    doubleBones->onClick.AddListener([self] {
      if (self) self->OnDoubleBones();
    });
  }
}

void VictoryController::OnReset() {
  PlayButtonSound();
  Run(resetCallback);
}

void VictoryController::OnDone() {
  PlayButtonSound();
  Run(doneCallback);
}

// The button goes and the note shows only once the bones were really doubled (DuplicateBones):
// a video that was skipped or failed doubles nothing, so the offer stays and no note claims it.
void VictoryController::OnDoubleBones() {
  PlayButtonSound();
  Run(doubleBonesCallback);
}

void VictoryController::Init(int stars, bool /*allLetters*/,
                             const std::vector<std::string>& letters, bool isBoneMissionCompleted,
                             int bonesCollected, int bonesRequirement,
                             bool airBalloonMissionCompleted, int airBalloonCollected,
                             int airBalloonRequired, Action resetAction, Action finishAction,
                             Action duplicateBonesAction) {
  resetCallback = std::move(resetAction);
  doneCallback = std::move(finishAction);
  doubleBonesCallback = std::move(duplicateBonesAction);
  if (fx) fx->stars = stars;

  for (const auto* letter : {&G_ON, &I_ON, &X_ON, &O_ON}) SetShown(*letter, false);
  for (const std::string& letter : letters) {
    if (letter == "G") SetShown(G_ON, true);
    if (letter == "I") SetShown(I_ON, true);
    if (letter == "X") SetShown(X_ON, true);
    if (letter == "O") SetShown(O_ON, true);
  }
  const int count = static_cast<int>(letters.size());
  if (lettersController) lettersController->Init(count == 4, count, 4, false);
  if (bonesController) {
    bonesController->Init(isBoneMissionCompleted, bonesCollected, bonesRequirement, false);
  }
  if (airBalloonController) {
    airBalloonController->Init(airBalloonMissionCompleted, airBalloonCollected, airBalloonRequired,
                               false);
  }
  if (fx) fx->gameObject().SetActive(false);
  if (doneButtonLabel) doneButtonLabel->text = LocaleText::get("next", "Next", true);
  if (title) title->text = LocaleText::get("finishedSummary", "Level Complete", true);
  if (doubleBones) doubleBones->gameObject().SetActive(true);
  SetShown(labelFeedback, false);
}

void VictoryController::Show() {
  if (!fx) return;
  fx->gameObject().SetActive(true);
  fx->Play();
}

void VictoryController::DuplicateBones(int value, int required) {
  if (bonesController) bonesController->Change(value, required);
  if (doubleBones) doubleBones->gameObject().SetActive(false);
  SetShown(labelFeedback, true);
}

ZG_REGISTER_COMPONENT(VictoryController);

}  // namespace zg

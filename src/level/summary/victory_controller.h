// The victory screen of a story level, kept by the user-interface manager across scenes (it is
// found on the VictoryScreen template through IVictoryScreen). Init fills it with the play's
// results: the stars for the reveal, the taken letters G I X O, and one mission line each for
// the letters, the bones and the balloons; Show reveals the stars. Its buttons replay the level,
// go on to the home, and double the bones once for a rewarded video (the note `labelFeedback`
// then says so).
//
//   victory->Init(2, false, {"G", "X"}, true, 120, 100, false, 1, 3, replay, next, doubleBones);
//   victory->Show();
//   victory->DuplicateBones(240, 100);   // after the video: the bones line reads 240/100
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "level/summary/stars_reveal.h"
#include "level/summary/summary_container_controller.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_widgets.h"
#include "shell/ui_manager.h"

namespace zg {

class VictoryController : public engine::Component, public IVictoryScreen {
 public:
  // Set in the template.
  engine::Ref<engine::Button> reset;
  engine::Ref<engine::Button> done;
  engine::Ref<engine::Button> doubleBones;
  // Set by Init.
  Action resetCallback;
  Action doneCallback;
  Action doubleBonesCallback;
  // Set in the template.
  engine::Ref<engine::GameObject> labelFeedback;  // the note that the bones were doubled
  engine::Ref<engine::Text> doneButtonLabel;
  engine::Ref<engine::Text> title;
  engine::Ref<SummaryContainerController> lettersController;
  engine::Ref<SummaryContainerController> bonesController;
  engine::Ref<SummaryContainerController> airBalloonController;
  engine::Ref<engine::GameObject> G_ON;
  engine::Ref<engine::GameObject> I_ON;
  engine::Ref<engine::GameObject> X_ON;
  engine::Ref<engine::GameObject> O_ON;
  engine::Ref<StarsReveal> fx;

  // IVictoryScreen. allLetters is not read: the letters line follows the collected letters.
  void Init(int stars, bool allLetters, const std::vector<std::string>& letters,
            bool isBoneMissionCompleted, int bonesCollected, int bonesRequirement,
            bool airBalloonMissionCompleted, int airBalloonCollected, int airBalloonRequired,
            Action resetCallback, Action finishCallback, Action duplicateBonesCallback) override;
  // Shows the star effect and plays it.
  void Show() override;
  // The bones were doubled: the bones line reads "value/required", the double-bones button goes
  // and the note shows.
  void DuplicateBones(int value, int required) override;

  // Binds the buttons (each plays "buttonNav") and hides the doubled note.
  void Awake() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("reset", &VictoryController::reset);
    f.Field("done", &VictoryController::done);
    f.Field("doubleBones", &VictoryController::doubleBones);
    f.Field("labelFeedback", &VictoryController::labelFeedback);
    f.Field("doneButtonLabel", &VictoryController::doneButtonLabel);
    f.Field("title", &VictoryController::title);
    f.Field("lettersController", &VictoryController::lettersController);
    f.Field("bonesController", &VictoryController::bonesController);
    f.Field("airBalloonController", &VictoryController::airBalloonController);
    f.Field("G_ON", &VictoryController::G_ON);
    f.Field("I_ON", &VictoryController::I_ON);
    f.Field("X_ON", &VictoryController::X_ON);
    f.Field("O_ON", &VictoryController::O_ON);
    f.Field("fx", &VictoryController::fx);
  }

 private:
  void OnReset();
  void OnDone();
  void OnDoubleBones();
};

}  // namespace zg

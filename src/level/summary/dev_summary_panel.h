// Development: the buttons of the DevSummary scene. They open the level's game-over panel (the
// GameOverPanel template in the scene) and the shared victory screen with sample results, and
// answer the panels' buttons as a level would, writing each step to the log and a status label
// ("[DevSummary] continued for gems"), so people and scripted runs can look at both screens.
#pragma once

#include <string>

#include "level/summary/summary_controller.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_widgets.h"

namespace zg {

class DevSummaryPanel : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<SummaryController> summary;
  engine::Ref<engine::Button> addEnergy;      // the panel's continue-for-gems button
  engine::Ref<engine::Button> showAds;        // its continue-for-a-video button
  engine::Ref<engine::Button> closeGameOver;  // its give-up button
  engine::Ref<engine::Text> status;

  // The game-over panel after a second game over: x 40, one video left.
  void ShowGameOver();
  // The same with no video left.
  void ShowGameOverNoVideo();
  // The victory screen: two stars, letters G and X, 120 of 100 bones, 1 of 3 balloons.
  void ShowVictory();
  // The victory screen with three stars and every mission done.
  void ShowVictoryAllDone();

  void Awake() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("summary", &DevSummaryPanel::summary);
    f.Field("addEnergy", &DevSummaryPanel::addEnergy);
    f.Field("showAds", &DevSummaryPanel::showAds);
    f.Field("closeGameOver", &DevSummaryPanel::closeGameOver);
    f.Field("status", &DevSummaryPanel::status);
    f.Method("ShowGameOver", &DevSummaryPanel::ShowGameOver);
    f.Method("ShowGameOverNoVideo", &DevSummaryPanel::ShowGameOverNoVideo);
    f.Method("ShowVictory", &DevSummaryPanel::ShowVictory);
    f.Method("ShowVictoryAllDone", &DevSummaryPanel::ShowVictoryAllDone);
  }

 private:
  void OpenGameOver(int price, int videosLeft);
  void Continue(const std::string& how);
  void Report(const std::string& what);
};

}  // namespace zg

// The camp's main screen (the scene "MainLoop"): the pre-game panel while the game is in its
// pre-game state, otherwise the camp with its music and its dog wandering; the menu button with
// the main menu, a button back to the current country's home and a button to the runner.
#pragma once

#include "common/enums.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/interface/ui_widgets.h"
#include "shell/i_camp_screen.h"

namespace zg {

class MainLoopManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> preGamePanel;
  engine::Ref<engine::GameObject> mainPanel;
  engine::Ref<engine::Button> configButton;
  engine::Ref<engine::Button> returnToHome;
  engine::Ref<engine::Button> runner;
  engine::InterfaceRef<IMenuOpener> _menuManager;  // the main menu
  engine::Ref<engine::AudioSource> campAudioSource;
  engine::InterfaceRef<ICampDog> campDog;  // optional: the dog that wanders at the camp
  _02_Scripts::General::Gamestate state = _02_Scripts::General::Gamestate::INIT;  // not read

  void Awake() override;
  void Start() override;

  void GoRun();
  void SelectCountry();
  void GoHome();

  template <class F>
  static void Reflect(F& f) {
    f.Field("preGamePanel", &MainLoopManager::preGamePanel);
    f.Field("mainPanel", &MainLoopManager::mainPanel);
    f.Field("configButton", &MainLoopManager::configButton);
    f.Field("returnToHome", &MainLoopManager::returnToHome);
    f.Field("runner", &MainLoopManager::runner);
    f.Field("_menuManager", &MainLoopManager::_menuManager);
    f.Field("campAudioSource", &MainLoopManager::campAudioSource);
    f.Field("campDog", &MainLoopManager::campDog);
    f.Field("state", &MainLoopManager::state);
    f.Method("GoRun", &MainLoopManager::GoRun);
    f.Method("SelectCountry", &MainLoopManager::SelectCountry);
    f.Method("GoHome", &MainLoopManager::GoHome);
  }

 private:
  static bool InPreGame();
  void StartCampMovement();
  void PlayCampAudio();
};

}  // namespace zg

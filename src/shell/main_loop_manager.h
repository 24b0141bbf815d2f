// The main (camp) scene's screen: the pre-game panel, and the buttons to the runner and back to
// the country home. Buttons and sound sources arrive with the interface and audio layers; until
// then the button and sound fields name their objects, and GoRun, SelectCountry and GoHome can be
// called by name from content.
#pragma once

#include "common/enums.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace zg {

class MainLoopManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> preGamePanel;
  engine::Ref<engine::GameObject> mainPanel;
  engine::Ref<engine::GameObject> configButton;
  engine::Ref<engine::GameObject> returnToHome;
  engine::Ref<engine::GameObject> runner;
  engine::Ref<engine::GameObject> _menuManager;     // the object of the main menu
  engine::Ref<engine::GameObject> campAudioSource;  // the object of the camp's sound source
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
    f.Field("state", &MainLoopManager::state);
    f.Method("GoRun", &MainLoopManager::GoRun);
    f.Method("SelectCountry", &MainLoopManager::SelectCountry);
    f.Method("GoHome", &MainLoopManager::GoHome);
  }

 private:
  static bool InPreGame();
  // Sets the camp moving. The camp arrives with the runner work; until then this does nothing.
  void StartCampMovement();
  // Plays the camp's sound source once the audio layer exists; does nothing until then.
  void PlayCampAudio();
};

}  // namespace zg

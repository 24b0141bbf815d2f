// The home screen of the current country (scene "country", shared by every country). At its
// creation it dresses itself for the country the player is in, from that country's CountrySO in
// the game manager's list: the background picture, the music, and the country's map template
// with its level cards. It lays the cards out from the stored progress of the home's section
// (playable levels, stars, best progress; a finished level opens the next one; levels behind the
// experience table are blocked: the rule is DecideCardStates in card_state.h), shows the
// tap-to-play panel while the game is in its pre-game state, and carries the buttons to the world
// map, the camp and the main menu.
//
// Choosing a card with energy left starts the level behind the curtain and leaves one energy
// unit owed ("takeHeart" 1, charged when the level ends unwon or at the next start); without
// energy the player is offered a rewarded video for one unit.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/enums.h"
#include "data/country_so.h"
#include "data/data_manager.h"
#include "data/world_entities.h"
#include "home/home/country_map.h"
#include "menus/menu_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_widgets.h"
#include "shell/game_controller_interfaces.h"

namespace zg {

namespace _10_Modules::Ads {
class AdManager;
}
namespace _02_Scripts::GameManager {
class SoundManager;
}

class HomeManager : public engine::Component {
 public:
  using Gamestate = _02_Scripts::General::Gamestate;
  using HomeData = _02_Scripts::GameManager::Model::entities::Tables::Data::HomeData;
  using Home = _02_Scripts::GameManager::Model::entities::Home;

  engine::Ref<engine::AudioSource> countryAudioSource;  // the country's music
  engine::Ref<engine::AudioSource> Ambinit;             // the tap-to-play panel's ambience
  engine::Ref<engine::GameObject> preGamePanel;         // with a FadeInOutController
  engine::Ref<engine::Button> _returnToCamp;
  engine::Ref<engine::GameObject> campButtonPanel;
  engine::Ref<engine::Animator> campButtonAnimator;
  engine::Ref<engine::Button> configButton;
  engine::Ref<_10_Modules::Menu::MenuManager> _menuManager;
  engine::Ref<engine::Button> _travelButton;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::GameObject> mapContainer;
  // The scroll view the map lies in: on a screen narrower than the map (a phone held upright) it
  // scrolls sideways, and the home opens it on the next level to play.
  engine::Ref<engine::ScrollRect> mapView;
  CountrySO currentCountry;

  // Seconds the tap-to-play panel waits before its ambience starts.
  static constexpr float kAmbienceDelay = 4.0f;

  // Setting up the home (see the file comment).
  void Awake() override;
  // Time scale 1, then the state.
  void Start() override;

  // Leaves the pre-game state: the game state becomes HOME and the panel fades out.
  void GoHome();
  // The choose-level callback of the cards.
  void ChooseLevel(int levelIndex);
  // The world map and camp buttons.
  void Travel();
  void Camp();

  // What the screen was set up with, for tests and tools.
  const std::vector<CardLevel>& pathLevels() const { return _pathLevels; }
  Gamestate state() const { return state_; }
  engine::GameObject* mapInstance() const { return mapInstance_.get(); }
  _10_Modules::Ads::AdManager* adManager() const { return _adManager.get(); }

  template <class F>
  static void Reflect(F& f) {
    f.Field("countryAudioSource", &HomeManager::countryAudioSource);
    f.Field("Ambinit", &HomeManager::Ambinit);
    f.Field("preGamePanel", &HomeManager::preGamePanel);
    f.Field("_returnToCamp", &HomeManager::_returnToCamp);
    f.Field("campButtonPanel", &HomeManager::campButtonPanel);
    f.Field("campButtonAnimator", &HomeManager::campButtonAnimator);
    f.Field("configButton", &HomeManager::configButton);
    f.Field("_menuManager", &HomeManager::_menuManager);
    f.Field("_travelButton", &HomeManager::_travelButton);
    f.Field("background", &HomeManager::background);
    f.Field("mapContainer", &HomeManager::mapContainer);
    f.Field("mapView", &HomeManager::mapView);
    f.Method("GoHome", &HomeManager::GoHome);
    f.Method("Travel", &HomeManager::Travel);
    f.Method("Camp", &HomeManager::Camp);
  }

 private:
  void DressForCountry();
  void LayOutCards();
  void ShowFocusCard();
  void UpdateState();
  void PlayCountryMusic();
  void StopAmbience();
  engine::Routine AmbienceAfterDelay();

  IHomeGameController* gameManager = nullptr;
  HomeData homeData;
  const Home* homeDescription = nullptr;
  _02_Scripts::GameManager::SoundManager* soundManager = nullptr;
  std::vector<CardLevel> _pathLevels;
  int focusLevel_ = 0;  // the card the map view opens on
  Gamestate state_ = Gamestate::INIT;
  engine::Ref<_10_Modules::Ads::AdManager> _adManager;
  _02_Scripts::GameManager::DataManager* dm = nullptr;

  engine::Ref<engine::GameObject> mapInstance_;
  engine::Coroutine ambience_;
  bool ambienceWaiting_ = false;
};

}  // namespace zg

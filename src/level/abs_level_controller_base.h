// The life of one play of a level: it wires the HUD, receives the level events the pieces and
// the dog raise through the game manager, counts bones, coins, letters and balloons, runs the
// level clock and the stamina bar, takes hearts and energy away, ends the play in a game over
// (with the offer to continue for coins or for a rewarded video) or in victory, and stores the
// result (stars only grow, best progress, best time).
//
// The behaviour lives here; LevelController (story levels), LevelControllerTutorial (the
// introduction level) and the runner's controller supply the virtual steps. Every level scene
// holds exactly one controller, usually from the template "LevelKit" (docs/level-play.md).
//
// Pausing sets the engine's time scale to 0 and resuming back to 1. The stamina is not kept
// here: it is the value of the HUD's stamina bar, which clamps it to its range.
//
// The implementation is in five files by concern: abs_level_controller_base.cpp (creation,
// start, each frame, the routing of level events, hints), abs_level_controller_counters.cpp
// (pick-ups and the HUD counters), abs_level_controller_health.cpp (hearts, energy, stamina),
// abs_level_controller_pause.cpp (pause, the continue offer, videos) and
// abs_level_controller_finish.cpp (game over, giving up, victory, saving).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "common/enums.h"
#include "common/global_settings.h"
#include "data/level.h"
#include "data/level_data.h"
#include "level/gui/level_gui_controller.h"
#include "level/i_feedback_ui.h"
#include "level/i_pause_menu.h"
#include "level/i_tutorial_driver.h"
#include "level/requirements_evaluation.h"
#include "level/summary/summary_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "player/knockable.h"
#include "shell/in_game_events.h"

namespace zg::_02_Scripts::GameManager {
class DataManager;
}
namespace zg::_10_Modules::Settings {
class LiveSettingsManager;
}

namespace zg {

class IPowerUpsSelector;

class AbsLevelControllerBase : public engine::Component {
 public:
  using Action = std::function<void()>;
  using EventLevel = _02_Scripts::General::EventLevel;
  using ModeGame = _02_Scripts::General::ModeGame;
  using PowerUpType = _02_Scripts::General::PowerUpType;
  using LevelData = _02_Scripts::GameManager::Model::entities::Tables::Data::LevelData;
  using Level = _02_Scripts::GameManager::Model::entities::Level;
  using GlobalSettings = _02_Scripts::GameManager::GlobalSettings;

  // Fields in declaration order; "scene" fields are set by the kit template or the level scene.
  std::int32_t _bones = 0;               // scene: bones collected in this play
  std::int32_t _coins = 0;               // scene: the player's coin total (mirror)
  std::int32_t _balloon = 0;             // scene: balloons counted, remembered ones included
  std::int32_t _balloonInLevel = 0;      // scene: reserved
  std::int32_t _balloonRequired = 0;     // scene: balloon placements (filled at start)
  std::int32_t specialItems = 0;         // scene: CollectSpecial events
  std::int32_t _energy = 100;            // scene: energy points of this play
  std::int32_t energyStep = 10;          // scene: energy lost on EnergyDown
  std::int32_t energyLittleStep = 2;     // scene: energy lost on LowEnergyDown
  std::int32_t stepsRequiredCoins = 10;  // scene: factor of the coin price of a continue
  std::int32_t countDead = 0;            // scene: game overs in this play
  engine::InterfaceRef<IPauseMenu> _menuManager;  // scene: the pause menu
  float secondsRequired = 0.0f;                   // scene: time-mission target in seconds
  bool stop = true;                               // scene: the clock waits for the first input
  bool gamePaused = false;                        // scene
  float gameTimer = 0.0f;                         // scene: seconds played, pauses excluded
  bool isSummaryOpen = false;                     // scene: the game-over summary is on screen
  ModeGame modeGame = ModeGame::Story;            // scene: reserved
  std::int32_t boneInterval = 1;  // the next heart comes at boneInterval x 100 bones
  bool isFinished = false;        // victory has been reached
  engine::Ref<LevelGUIController> levelGuiController;  // scene: the HUD
  bool _hasLetterG = false;
  bool _hasLetterI = false;
  bool _hasLetterX = false;
  bool _hasLetterO = false;
  std::int32_t staminaMax = 100;
  std::int32_t staminaStepLow = GlobalSettings::STAMINA_STEP_LOW;
  std::int32_t staminaStepHigh = GlobalSettings::STAMINA_STEP_HIGH;
  float lastStaminaChangeTime = 0.0f;  // seconds since the last stamina change
  float staminaUpInterval = GlobalSettings::STAMINA_UP_INTERVAL;
  std::vector<engine::Ref<engine::GameObject>> hideInVictory;  // scene
  engine::Ref<InGameEvents> _analyticsGameEvents;              // scene
  std::int32_t _levelIndex = 0;                                // reserved
  engine::Ref<SummaryController> summaryController;            // scene: the game-over panel
  std::optional<LevelData> userData;  // the stored record of this level; none outside a level
  std::int32_t _secondsUsed = 0;      // whole seconds of the play, taken at victory
  std::map<Rewards, bool> _result;    // reserved
  // scene, optional: a component implementing IFeedbackUI (the hint panel set).
  engine::Ref<engine::Component> _feedbackUiController;
  engine::Ref<engine::GameObject> _vuskaleo;  // the dog (tag "Player")
  engine::Ref<_02_Scripts::Player::Knockable> _knockable;
  Action _coinListener;
  _02_Scripts::GameManager::DataManager* dm = nullptr;
  std::int32_t hearts = 0;                           // hearts left; full at creation
  engine::Ref<engine::AudioSource> mainTheme;        // scene: the level's music
  engine::Ref<engine::GameObject> _powerUpSelector;  // scene, optional: the chooser panel
  IPowerUpsSelector* _powerUpsController = nullptr;  // the chooser on that panel
  std::map<PowerUpType, engine::Ref<engine::Component>> _powerUps;  // reserved
  engine::Ref<_10_Modules::Ads::AdManager> _AdManager;              // scene (else the UI manager's)
  _10_Modules::Settings::LiveSettingsManager* _liveSettingsManager = nullptr;
  std::string nameLevel;  // the level's scene name, taken at creation
  std::optional<Level> levelDescriptor;
  bool isTutorial = false;                   // scene: the introduction level
  engine::InterfaceRef<ITutorialDriver> tc;  // scene: the tutorial driver
  std::int32_t adsIntent = 0;                // video continues used in this play
  std::int32_t maxAdsIntent = 2;             // most video continues per play
  bool addButtonPress = false;               // a rewarded video is being shown

  // Engine hooks: creation steps, start steps, the clock and stamina, the charge on leaving.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Victory (from the finish line); once only.
  void LevelComplete();
  // Pause and resume play; scale says whether the time scale goes back to 1.
  void initTimeStop();
  void endTimeStop(bool scale);

  // Hints, forwarded to the hint panel set; nothing without one.
  void ShowFeedback(const std::string& id, FeedbackDisplayMode mode, const std::string& text);
  void ShowFeedback(const std::string& id, FeedbackDisplayMode mode);
  void HideFeedback(const std::string& id);

  // HUD refreshes.
  void UpdateBoneUI();
  void UpdateLetters();
  void UpdateCollectables();
  void UpdateEnergyUI();

  void SetCoinListener(Action callback) { _coinListener = std::move(callback); }
  // (countDead - adsIntent)^2 x stepsRequiredCoins.
  int coinsRequiredToContinue() const;
  void ShowMarket(const Action& callback);
  void HideMarket(const Action& callback);

  // The steps of a play.
  void AddBone();
  void AddCoin();
  void AddBalloon();
  void HeartUp();
  void HeartsDown();
  void EnergyDown(int lost);
  void StaminaReset();
  void StaminaUp();
  void StaminaDown(int step);
  void AddSpecial();
  void GameOver();
  void SetLabelGameOver();
  void LevelSummary();
  void VictorySummary();
  void SaveResult(int maxStars);
  // After a first win of level `level` of `section`: opens the next country when it was the last.
  void OpenNextCountry(int section, int level);
  void RechargeEnergy();
  void OfferToBuy();

  // Bound to buttons (also callable by name from content).
  void OpenPauseMenu();
  void OpenPowerUp();
  // The back key in play: it opens the pause menu, and over the pause menu it resumes. Over the
  // power-up chooser or a menu still sliding out it does nothing; false where there is no play
  // to pause (the game-over panel, the victory screen), so the game asks to close instead.
  bool OnBackButton();
  void onClickShowAds();
  void onClickAddEnergy();
  void LostMatch();

  // The value of the HUD's stamina bar (0 without a HUD).
  float Stamina() const;
  // The number of heart icons on the HUD (the full hearts of a play).
  int HeartCount() const;

  template <class F>
  static void Reflect(F& f) {
    f.Field("_bones", &AbsLevelControllerBase::_bones);
    f.Field("_coins", &AbsLevelControllerBase::_coins);
    f.Field("_balloon", &AbsLevelControllerBase::_balloon);
    f.Field("_balloonInLevel", &AbsLevelControllerBase::_balloonInLevel);
    f.Field("_balloonRequired", &AbsLevelControllerBase::_balloonRequired);
    f.Field("specialItems", &AbsLevelControllerBase::specialItems);
    f.Field("_energy", &AbsLevelControllerBase::_energy);
    f.Field("energyStep", &AbsLevelControllerBase::energyStep);
    f.Field("energyLittleStep", &AbsLevelControllerBase::energyLittleStep);
    f.Field("stepsRequiredCoins", &AbsLevelControllerBase::stepsRequiredCoins);
    f.Field("countDead", &AbsLevelControllerBase::countDead);
    f.Field("_menuManager", &AbsLevelControllerBase::_menuManager);
    f.Field("secondsRequired", &AbsLevelControllerBase::secondsRequired);
    f.Field("stop", &AbsLevelControllerBase::stop);
    f.Field("gamePaused", &AbsLevelControllerBase::gamePaused);
    f.Field("gameTimer", &AbsLevelControllerBase::gameTimer);
    f.Field("isSummaryOpen", &AbsLevelControllerBase::isSummaryOpen);
    f.Field("modeGame", &AbsLevelControllerBase::modeGame);
    f.Field("levelGuiController", &AbsLevelControllerBase::levelGuiController);
    f.Field("hideInVictory", &AbsLevelControllerBase::hideInVictory);
    f.Field("_analyticsGameEvents", &AbsLevelControllerBase::_analyticsGameEvents);
    f.Field("summaryController", &AbsLevelControllerBase::summaryController);
    f.Field("_feedbackUiController", &AbsLevelControllerBase::_feedbackUiController);
    f.Field("mainTheme", &AbsLevelControllerBase::mainTheme);
    f.Field("_powerUpSelector", &AbsLevelControllerBase::_powerUpSelector);
    f.Field("_AdManager", &AbsLevelControllerBase::_AdManager);
    f.Field("isTutorial", &AbsLevelControllerBase::isTutorial);
    f.Field("tc", &AbsLevelControllerBase::tc);
    f.Method("LevelComplete", &AbsLevelControllerBase::LevelComplete);
    f.Method("OpenPauseMenu", &AbsLevelControllerBase::OpenPauseMenu);
    f.Method("OpenPowerUp", &AbsLevelControllerBase::OpenPowerUp);
    f.Method("onClickShowAds", &AbsLevelControllerBase::onClickShowAds);
    f.Method("onClickAddEnergy", &AbsLevelControllerBase::onClickAddEnergy);
    f.Method("LostMatch", &AbsLevelControllerBase::LostMatch);
  }

 protected:
  // The steps each controller supplies, in this slot order.
  virtual void InitGame() = 0;
  virtual void StartGame() = 0;
  virtual void processRememberGameEvents(EventLevel e, const std::string& key) = 0;
  // The remembered pick-ups every controller counts alike (bones, energy losses, specials);
  // false for any other event, which the controller handles by its own table.
  bool CountRememberedPickUp(EventLevel e);
  virtual void processGameEvents(EventLevel e) = 0;
  virtual void UpdateExecuted() = 0;
  virtual void GameOverRule() = 0;
  virtual void ShowAdsComplete() = 0;
  virtual void initPause() = 0;
  virtual void FinishPause() = 0;
  virtual void finishScript() = 0;

  // The base handling of a level event, then processGameEvents.
  void OnLevelEvent(EventLevel e);
  // The hint panel set, when one is set and implements IFeedbackUI.
  IFeedbackUI* FeedbackUI() const;
  // Play goes on after a game over: the summary is closed, time runs, energy and hearts are
  // full again and the music and effects are back.
  void ResumePlay();
  // Spends the pending energy unit of this play and clears "takeHeart".
  static void ChargeEnergy(_02_Scripts::GameManager::DataManager* storage);
  // Whether the game-over steps ran and play has not resumed since.
  bool inGameOver() const { return inGameOver_; }

  engine::Ref<engine::Component> powerUpsComponent_;  // keeps _powerUpsController's lifetime

 private:
  void EventCoinsChange(int coins);
  void HideCoinFeedback() {}
  // The game-over steps shared by hearts and energy running out (once per game over).
  void EndPlay();
  void ShowAdGameOver();
  // Fades the game-over panel out, then runs then (at once without a panel).
  void FadeOutSummaryThen(Action then);
  // Victory screen actions.
  void ReplayLevel();
  void NextLevel();
  void GoHomeAfterVictory();
  void DuplicateBones();
  void ShowAd(const std::string& placement, Action finished, Action skipped, Action failed);
  bool CheckFirstInput() const;

  bool inGameOver_ = false;
  bool continuing_ = false;     // a continue was chosen and the panel is fading out
  bool bonesDoubled_ = false;   // the victory's bones were doubled
  bool doublingBones_ = false;  // the double-bones video is showing
};

}  // namespace zg

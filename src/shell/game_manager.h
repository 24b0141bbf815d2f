// The one component that lives for the whole run. It sits in the start scene, survives every
// scene change, creates the other long-lived system objects, applies the first-start defaults,
// initialises the player data, opens the first scene (tutorial, camp or the current country's
// home) and performs every later scene change behind the curtain. It owns the game state, the
// play mode, the current level, the routing of level events to the running level controller,
// and a queue through which other threads hand work to the main thread.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/enums.h"
#include "common/singleton.h"
#include "data/country_so.h"
#include "data/data_manager.h"
#include "data/game_task_manager.h"
#include "data/level.h"
#include "data/level_data.h"
#include "data/messages_model.h"
#include "platform/core/assets.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "shell/event_controller.h"
#include "shell/game_controller_interfaces.h"
#include "shell/i_prize_controller.h"
#include "shell/live_settings_manager.h"

namespace zg::_02_Scripts::GameManager {

class GameManager final : public lib::Singleton<GameManager>,
                          public IHomeGameController,
                          public ISectionGameController,
                          public IPlaying {
 public:
  using Action = std::function<void()>;
  using Gamestate = General::Gamestate;
  using ModeGame = General::ModeGame;
  using EventLevel = General::EventLevel;
  using LevelData = Model::entities::Tables::Data::LevelData;

  // Set in the scene: the loading screen shown during start-up.
  engine::TemplateRef loadingScreen;
  Gamestate State = Gamestate::INIT;
  // Set in the scene: the long-lived system objects created at start-up, in this order.
  std::vector<engine::TemplateRef> SystemPrefabs;
  bool isHighQuality = false;
  Action callbackChangeModeControls;
  ModeGame currentModeGame = ModeGame::Story;

  // The start-up sequence (the first frame after creation).
  void Start() override;
  // Answers the back key, then drains the main-thread action queue.
  void Update() override;

  // Scene flow.
  void LoadMainScene(bool hasCurtain) override;
  void LoadCurrentHome(bool hasCurtain);
  void LoadRunner();
  void LoadWorld(int fromIndexCountry) override;
  // Starts a story level of the current section behind the curtain. A level whose scene is not
  // in the game (a later level of a country still being built) is refused with a warning and a
  // one-button alert, and the player stays where they are.
  void LoadLevel(int level, Action callback) override;
  bool HasLevelScene(int level) const;
  void ResetLoadLevel(Action callback);
  void MoveToCountry(int index);
  void LoadPostTutorial();
  void QuitLevel(ModeGame mode, bool hasCurtain);
  // Loads scene safely, then sets State to status and runs callback.
  void LoadHome(const std::string& scene, Action callback, Gamestate status = Gamestate::HOME);
  // Runs callback at once when scene is the current one; otherwise after loading it.
  void SafeLoad(const std::string& scene, Action callback);
  // Starts loading the scene, replacing the loaded ones; the actions waiting for a completed
  // load run when it completes.
  void LoadLevel(const std::string& levelName);
  void UnloadLevel(const std::string& levelName);
  // Sets the look of the country whose section lists the scene (the plain look otherwise).
  void ApplyCountryLook(const std::string& sceneName);

  // Appends an action to the main-thread queue. Safe from any thread.
  void AddMainAction(Action action);
  // Actions waiting in the main-thread queue.
  std::size_t PendingMainActions() const;

  Gamestate GetState() const override { return State; }
  void SetState(Gamestate state) override { State = state; }
  ModeGame getCurrentModeGame() const { return currentModeGame; }
  void setCurrentModeGame(ModeGame mode) { currentModeGame = mode; }

  // Level events go to the handlers of the running level controller. owner is the component
  // that registered them: once it has been destroyed the handlers are forgotten and events are
  // dropped. An empty handler clears the registration.
  void LevelEvent(EventLevel eventLevel);
  void LevelEventID(EventLevel eventLevel, const std::string& idElement);
  void SetLevelEvent(std::function<void(EventLevel)> handler,
                     engine::Ref<engine::Component> owner = {});
  void SetLevelEventRemember(std::function<void(EventLevel, const std::string&)> handler,
                             engine::Ref<engine::Component> owner = {});

  // The back key (Escape; a phone's back button arrives as Escape too), pressed in this frame.
  // Over a rewarded video it does nothing (the video has its own buttons). Over a dialog it answers
  // a confirm dialog "cancel" (and leaves an alert alone); while the curtain covers a scene change
  // it does nothing; over the market it closes the market (its detail panel first, a test purchase
  // is declined); over an open scene panel that took the key (the daily prize) it closes that
  // panel; otherwise the running level's handler has it (its pause menu), and when there is none or
  // it did nothing (it returned false) the game asks with the close-game confirmation before it
  // quits.
  void BackButton();
  // The running level's back-key handler, forgotten once owner has been destroyed; an empty
  // handler clears it.
  void SetBackAction(std::function<bool()> handler, engine::Ref<engine::Component> owner = {});
  // A scene panel's back-key handler (the home's daily prize), asked after the market and before
  // the level's: it returns true when it took the key (it closed itself). Forgotten once owner
  // has been destroyed.
  void SetPanelBackAction(std::function<bool()> handler, engine::Ref<engine::Component> owner);
  // The close-game confirmation ("confirmClose"); on confirm the application quits. Without the
  // user-interface manager there is no dialog to ask with: nothing happens (logged).
  void AskToCloseGame();

  // Switches between high and low graphics quality and raises changeQuality.
  void QualityHighLow();
  bool IsHighQuality() const { return isHighQuality; }

  // The current level through the data facade.
  Model::entities::Level GetLevelDescriptor() const;
  LevelData GetDataLevel() override;
  void UpdateScoreLevel(const std::vector<int>& stars, std::optional<int> score = {},
                        std::optional<int> time = {});

  int CurrentSection() const { return _currentSection; }
  int GetBackCountry() const { return _countryToReturn; }
  DataManager& getStorage() const { return DataManager::Instance(); }
  const std::vector<CountryBehaviour>& getCountriesBehaviour() const { return _countriesBehaviour; }
  MessagesModel* MessageController() const { return _messages.get(); }
  IGameTasksData* TaskController() const { return _taskManager.get(); }
  IPrizeController* getPrizeController() const;
  _10_Modules::Settings::LiveSettingsManager* getLiveSettingsManager() const {
    return _liveSettingsManager.get();
  }
  void setChangeControlMode(Action callback) { callbackChangeModeControls = std::move(callback); }
  void changeControlMode();

  void StartLoadingScreen();
  void StopLoadingScreen();
  void InitLoadingAnimation(engine::GameObject* loadingObject);
  void EndLoadingAnimation(engine::GameObject* loadingObject);
  void applicationClose();
  bool IsTutorial() const { return false; }

  // Development: a scene to open at start-up instead of the tutorial, camp or home (the
  // command line's --scene). Empty turns it off.
  static void SetDevelopmentScene(std::string scene) { developmentScene_ = std::move(scene); }

  template <class F>
  static void Reflect(F& f) {
    f.Field("loadingScreen", &GameManager::loadingScreen);
    f.Field("SystemPrefabs", &GameManager::SystemPrefabs);
    f.Field("_prizeGameObject", &GameManager::_prizeGameObject);
    f.Field("_countriesBehaviour", &GameManager::_countriesBehaviour);
  }

 protected:
  void CustomAwake() override;
  void OnDestroy() override;

 private:
  // Shared with the progress handlers that run on worker threads, so a report that arrives
  // after the game manager has gone finds no queue instead of freed memory.
  struct MainActionQueue {
    mutable std::mutex mutex;
    std::deque<Action> actions;
  };

  template <class Handler>
  struct LevelHandler {
    Handler handler;
    engine::Ref<engine::Component> owner;
    bool owned = false;
  };

  void CheckDefaultValues();
  void InitGame();
  // Opens the --scene scene; moved tells that the player was already moved to its country.
  void StartDevelopmentScene(bool moved);
  void RunMainActions();
  void OnLoadCompleted(engine::AsyncOperation& operation);
  // A progress handler that, on exactly 100, appends action to the main-thread queue.
  std::function<void(int)> OnProgressComplete(Action action) const;
  // Wraps an action so it does nothing once this game manager has been destroyed.
  Action Guarded(Action body);
  void CloseCurtainThen(Action then);
  void OpenCurtainThen(Action then);
  void UnMuteEffects();
  void MusicToChannel1();
  template <class Handler>
  static bool LiveHandler(LevelHandler<Handler>& slot);

  std::vector<engine::Ref<engine::GameObject>> _instancedSystemPrefabs;
  engine::Ref<engine::GameObject> _loadingScreen;
  std::vector<std::shared_ptr<engine::AsyncOperation>> _loadOperations;
  std::unique_ptr<MessagesModel> _messages;
  std::shared_ptr<MainActionQueue> _mainFunctions = std::make_shared<MainActionQueue>();
  bool listensForWriteFailures_ = false;  // this one set the background writer's listener
  std::vector<Action> _loadingComplete;
  LevelHandler<std::function<void(EventLevel)>> _eventLevelCallback;
  LevelHandler<std::function<void(EventLevel, const std::string&)>> _eventLevelRememberCallback;
  LevelHandler<std::function<bool()>> _backAction;
  LevelHandler<std::function<bool()>> _panelBackAction;
  std::unique_ptr<IGameTasksData> _taskManager;
  engine::Ref<engine::GameObject> _prizeGameObject;
  IPrizeController* _prizeController = nullptr;
  engine::Ref<engine::Component> _prizeComponent;  // keeps _prizeController's lifetime
  int _currentSection = 0;
  int _currentLevel = 0;
  int _countryToReturn = 0;
  std::string _currentSceneName;
  std::vector<CountryBehaviour> _countriesBehaviour;
  std::unique_ptr<_10_Modules::Settings::LiveSettingsManager> _liveSettingsManager;
  EventController _eventChangeQuality;

  static inline std::string developmentScene_;
};

}  // namespace zg::_02_Scripts::GameManager

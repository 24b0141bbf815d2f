#include "shell/game_manager.h"

#include <algorithm>
#include <utility>

#include "common/country_looks.h"
#include "common/event_manager.h"
#include "common/global_settings.h"
#include "common/pref_keys.h"
#include "platform/base/application.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/scene_loader.h"
#include "platform/services/ad_service.h"
#include "platform/services/analytics.h"
#include "shell/loading_screen.h"
#include "shell/sound_manager.h"
#include "shell/ui_manager.h"
#include "translate/locale_text.h"

namespace zg::_02_Scripts::GameManager {

using engine::Application;
using engine::Log;
using engine::PlayerPrefs;
using engine::QualitySettings;

namespace {
constexpr int kTargetFrameRate = 30;
}

// ---------------------------------------------------------------------------------------------
// Creation, start-up and destruction

void GameManager::CustomAwake() {
  Application::SetBackgroundLoadingPriority(engine::ThreadPriority::High);
  Application::SetTargetFrameRate(kTargetFrameRate);
  QualitySettings::SetVSyncCount(0);
  engine::DontDestroyOnLoad(&gameObject());
  // A save that could not be written: the writer thread reports it, the report comes to the
  // main thread through the queue, and the UI manager tells the player (once per run).
  if (Instance() != this) return;  // a second game manager does not take the reports
  listensForWriteFailures_ = true;
  std::weak_ptr<MainActionQueue> queue = _mainFunctions;
  engine::SetWriteFailureListener([queue](const std::filesystem::path&) {
    if (auto q = queue.lock()) {
      std::lock_guard lock(q->mutex);
      q->actions.emplace_back([] {
        if (auto* ui = UIManager::Instance()) ui->ShowSaveFailedAlert();
      });
    }
  });
}

void GameManager::Start() {
  // 1. Analytics.
  engine::Analytics::Initialize(engine::DataFolder::File("analytics.jsonl"));
  // 2. Music on its first channel; the sound manager sits in the start scene beside us.
  if (SoundManager::Instance() == nullptr) {
    Log::Warning(
        "[GameManager] No SoundManager in the start scene; sound settings are not applied");
  }
  MusicToChannel1();
  // 3. The event bus, before any scene component registers.
  EventManager::Initialize();
  // 4. Remote settings.
  _liveSettingsManager = std::make_unique<_10_Modules::Settings::LiveSettingsManager>();
  // 5. and 6. The long-lived system objects, in array order.
  _instancedSystemPrefabs.clear();
  _loadOperations.clear();
  for (const auto& prefab : SystemPrefabs) {
    if (engine::GameObject* created = engine::Instantiate(prefab)) {
      _instancedSystemPrefabs.emplace_back(created);
    }
  }
  // 7. The loading screen.
  if (loadingScreen) _loadingScreen = engine::Instantiate(loadingScreen);
  StartLoadingScreen();
  // 8. The main-thread queue exists from construction, so an action handed over before start-up
  // is kept; the list of actions waiting for a load starts empty.
  _loadingComplete.clear();
  // 9. The raiser of changeQuality.
  _eventChangeQuality.Init(General::EventName::changeQuality);
  // 10.
  State = Gamestate::INIT;
  // 11. The daily-prize controller.
  if (_prizeGameObject) {
    if (auto* controller = _prizeGameObject->GetComponent<IPrizeController>()) {
      _prizeController = controller;
      _prizeComponent = dynamic_cast<engine::Component*>(controller);
    }
  }
  // 12. Messages and game tasks.
  _messages = std::make_unique<MessagesModel>();
  _taskManager = std::make_unique<Modules::GameTask::Manager::GameTaskManager>();
  // 13.
  CheckDefaultValues();
  // 14.
  isHighQuality =
      PlayerPrefs::GetInt(PrefKeys::HIGH_QUALITY, GlobalSettings::DEFAULT_ISHIGHQUALITY) == 1;
  // 15.
  InitGame();
}

void GameManager::CheckDefaultValues() {
  if (!PlayerPrefs::HasKey(PrefKeys::TYPE_CONTROL)) {
    PlayerPrefs::SetString(PrefKeys::TYPE_CONTROL, GlobalSettings::DEFAULT_CONTROL);
  }
  if (PlayerPrefs::GetString(PrefKeys::DEFAULT, "init") != "init") return;
  const std::string lang = Application::systemLanguage() == engine::SystemLanguage::Spanish
                               ? std::string("es")
                               : GlobalSettings::DEFAULT_LANGUAGE;
  PlayerPrefs::SetString(PrefKeys::LANG, lang);
  _10_Modules::Translate::LocaleText::ReloadLang();
  PlayerPrefs::SetInt(PrefKeys::HIGH_QUALITY, GlobalSettings::DEFAULT_ISHIGHQUALITY);
  QualitySettings::SetQualityLevel(GlobalSettings::LOWQUALITY_INDEX, true);
  PlayerPrefs::SetString(PrefKeys::DEFAULT, "config");
}

void GameManager::InitGame() {
  const bool tutorialDue = PlayerPrefs::GetInt(PrefKeys::TUTORIAL_COMPLETE, 0) == 0;
  // The loading screen's bar follows every report; its reporter is safe on worker threads.
  std::function<void(int)> showProgress;
  if (_loadingScreen) {
    if (auto* screen = _loadingScreen->GetComponent<LoadingScreenController>()) {
      showProgress = screen->ProgressReporter();
    }
  }
  auto onComplete = OnProgressComplete([this, tutorialDue] {
    if (!developmentScene_.empty()) {
      StartDevelopmentScene(false);
    } else if (tutorialDue) {
      SafeLoad(GlobalSettings::INTRODUCTION_LEVEL_SCENE, [this] { State = Gamestate::PLAYING; });
    } else if (PlayerPrefs::GetInt(PrefKeys::HAS_CAMP, 0) == 1) {
      LoadMainScene(false);
    } else {
      LoadCurrentHome(false);
    }
  });
  DataManager::Instance().InitModelsData([showProgress, onComplete](int percent) {
    if (showProgress) showProgress(percent);
    onComplete(percent);
  });
}

void GameManager::StartDevelopmentScene(bool moved) {
  // A level scene started this way is a real play of that level: its descriptor, stored record
  // and result are the level's own. A level of another country moves the player there first
  // (opening the country when it is closed), so the result is stored with that country's levels
  // and the victory's "Next" leads to that country's home.
  DataManager& storage = DataManager::Instance();
  const int here = storage.GetUserData().countryIndex;
  const auto& world = storage.GetCountriesDescription();
  int owner = -1;
  int level = -1;
  for (std::size_t c = 0; c < world.size() && owner != here; ++c) {
    const auto& sections = world[c].GetHome().GetAllSections();
    if (_currentSection < 0 || _currentSection >= static_cast<int>(sections.size())) continue;
    const auto& levels = sections[static_cast<std::size_t>(_currentSection)].GetAllLevels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
      if (levels[i].GetScene() == developmentScene_) {
        owner = static_cast<int>(c);
        level = static_cast<int>(i);
        break;
      }
    }
  }
  if (owner >= 0 && owner != here && !moved) {
    Log::Infof(
        "[GameManager] '{}' is level {} of country {}: the player moves there from country {} so "
        "that the play is stored with that country's levels",
        developmentScene_, level + 1, owner, here);
    auto onReady = OnProgressComplete([this] { StartDevelopmentScene(true); });
    storage.MoveToCountry(owner, [onReady] { DataManager::Instance().InitModelsData(onReady); });
    return;
  }
  if (owner >= 0 && owner == here) {
    _currentLevel = level;
    currentModeGame = ModeGame::Story;
  }
  SafeLoad(developmentScene_, [this] {
    State = Gamestate::PLAYING;
    StopLoadingScreen();
  });
}

void GameManager::OnDestroy() {
  Singleton::OnDestroy();
  // A failure after this is told to the next game manager that listens.
  if (listensForWriteFailures_) engine::SetWriteFailureListener({});
  for (auto& object : _instancedSystemPrefabs) {
    if (object) engine::Destroy(object.get());
  }
  _instancedSystemPrefabs.clear();
}

// ---------------------------------------------------------------------------------------------
// The frame and the main-thread queue

void GameManager::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) BackButton();
  RunMainActions();
}

// ---------------------------------------------------------------------------------------------
// The back key

void GameManager::BackButton() {
  // A rewarded video on screen has its own skip and close buttons: the key leaves it, and what is
  // behind it, alone.
  if (engine::AdService::isShowing()) return;
  UIManager* ui = UIManager::Instance();
  if (ui != nullptr && (ui->BackOverDialog() || ui->IsCurtainClosed())) return;
  if (ui != nullptr && ui->BackOverMarket()) return;
  if (LiveHandler(_panelBackAction)) {
    auto handler = _panelBackAction.handler;
    if (handler()) return;
  }
  if (LiveHandler(_backAction)) {
    auto handler = _backAction.handler;  // the handler may replace itself while it runs
    if (handler()) return;
  }
  AskToCloseGame();
}

void GameManager::SetBackAction(std::function<bool()> handler,
                                engine::Ref<engine::Component> owner) {
  const bool owned = static_cast<bool>(owner);
  _backAction = {std::move(handler), std::move(owner), owned};
}

void GameManager::SetPanelBackAction(std::function<bool()> handler,
                                     engine::Ref<engine::Component> owner) {
  const bool owned = static_cast<bool>(owner);
  _panelBackAction = {std::move(handler), std::move(owner), owned};
}

void GameManager::AskToCloseGame() {
  UIManager* ui = UIManager::Instance();
  if (ui == nullptr) {
    Log::Warning("[GameManager] No UIManager to ask with: the game stays open");
    return;
  }
  ui->ShowModalConfirm(
      _10_Modules::Translate::LocaleText::get("confirmClose", "Do you want to close the game?",
                                              true),
      [] {
        if (GameManager* manager = Instance()) manager->applicationClose();
      },
      [] {}, "confirm", "cancel");
}

void GameManager::RunMainActions() {
  // One action at a time, the lock released while it runs: an action may append more, which
  // then run in this same frame.
  while (true) {
    Action action;
    {
      std::lock_guard lock(_mainFunctions->mutex);
      if (_mainFunctions->actions.empty()) return;
      action = std::move(_mainFunctions->actions.front());
      _mainFunctions->actions.pop_front();
    }
    if (action) action();
  }
}

void GameManager::AddMainAction(Action action) {
  std::lock_guard lock(_mainFunctions->mutex);
  _mainFunctions->actions.push_back(std::move(action));
}

std::size_t GameManager::PendingMainActions() const {
  std::lock_guard lock(_mainFunctions->mutex);
  return _mainFunctions->actions.size();
}

std::function<void(int)> GameManager::OnProgressComplete(Action action) const {
  std::weak_ptr<MainActionQueue> queue = _mainFunctions;
  return [queue, action = std::move(action)](int percent) {
    if (percent != 100) return;
    if (auto q = queue.lock()) {
      std::lock_guard lock(q->mutex);
      q->actions.push_back(action);
    }
  };
}

GameManager::Action GameManager::Guarded(Action body) {
  engine::Ref<GameManager> self(this);
  return [self, body = std::move(body)] {
    if (self && body) body();
  };
}

// ---------------------------------------------------------------------------------------------
// Scene loads

void GameManager::LoadLevel(const std::string& levelName) {
  ApplyCountryLook(levelName);
  auto operation = engine::SceneManager::LoadSceneAsync(levelName, engine::LoadSceneMode::Single);
  if (!operation) {
    Log::Error("[GameManager] Error with load scene:" + levelName);
  } else {
    _loadOperations.push_back(operation);
    engine::Ref<GameManager> self(this);
    operation->OnCompleted([self](engine::AsyncOperation& done) {
      if (self) self->OnLoadCompleted(done);
    });
  }
  _currentSceneName = levelName;
}

void GameManager::ApplyCountryLook(const std::string& sceneName) {
  // The look of the country whose section lists the scene; the plain look for the homes, the
  // camp, the map and the development scenes. Set before the scene's objects are built, so
  // every renderer of the level is drawn in it.
  const auto& countries = getStorage().GetCountriesDescription();
  for (std::size_t c = 0; c < countries.size(); ++c) {
    for (const auto& section : countries[c].GetHome().GetAllSections()) {
      for (const auto& level : section.GetAllLevels()) {
        if (level.GetScene() == sceneName) {
          Tables::Content::SetCurrentLook(Tables::Content::LookOfCountry(static_cast<int>(c)));
          return;
        }
      }
    }
  }
  Tables::Content::SetCurrentLook(nullptr);
}

void GameManager::OnLoadCompleted(engine::AsyncOperation& operation) {
  std::erase_if(_loadOperations, [&](const auto& op) { return op.get() == &operation; });
  if (operation.failed()) {
    // The scene file could not be built and the old scenes stay: like a load that could not
    // start, the waiting actions keep waiting for the next completed load.
    Log::Error("[GameManager] Error with load scene:" + operation.sceneName());
    return;
  }
  // The actions present now belong to this load; any appended while they run (a further
  // SafeLoad) wait for the load they asked for.
  std::vector<Action> ready = std::exchange(_loadingComplete, {});
  for (auto& action : ready) {
    if (action) action();
  }
}

void GameManager::SafeLoad(const std::string& scene, Action callback) {
  if (_currentSceneName == scene) {
    if (callback) callback();
    return;
  }
  _loadingComplete.push_back(std::move(callback));
  LoadLevel(scene);
}

void GameManager::LoadHome(const std::string& scene, Action callback, Gamestate status) {
  SafeLoad(scene, [this, callback = std::move(callback), status] {
    State = status;
    if (callback) callback();
  });
}

void GameManager::UnloadLevel(const std::string& levelName) {
  auto operation = engine::SceneManager::UnloadSceneAsync(levelName);
  if (!operation) {
    Log::Error("[GameManager] Error with unload scene " + levelName);
    return;
  }
  operation->OnCompleted([](engine::AsyncOperation&) { Log::Debug("Unload Complete"); });
}

// ---------------------------------------------------------------------------------------------
// Scene paths

void GameManager::CloseCurtainThen(Action then) {
  if (auto* ui = UIManager::Instance()) {
    ui->CloseCurtain(Guarded(std::move(then)));
  } else if (then) {
    then();  // no curtain to wait for
  }
}

void GameManager::OpenCurtainThen(Action then) {
  if (auto* ui = UIManager::Instance()) {
    ui->OpenCurtain(std::move(then));
  } else if (then) {
    then();
  }
}

void GameManager::UnMuteEffects() {
  if (auto* sound = SoundManager::Instance()) sound->UnMuteOnlyEffect();
}

void GameManager::MusicToChannel1() {
  if (auto* sound = SoundManager::Instance()) sound->MoveToChannel1();
}

void GameManager::LoadMainScene(bool hasCurtain) {
  if (!engine::SceneManager::Exists(GlobalSettings::MAIN_SCENE)) {
    // Refused before the curtain closes, so the screen on show stays usable; at start-up the
    // home opens instead, so the game never waits for a scene that cannot come.
    Log::Error("[GameManager] The camp scene '" + GlobalSettings::MAIN_SCENE +
               "' is not in this version of the game");
    if (!hasCurtain) LoadCurrentHome(false);
    return;
  }
  UnMuteEffects();
  if (hasCurtain) {
    CloseCurtainThen([this] {
      State = Gamestate::HOME;
      LoadHome(
          GlobalSettings::MAIN_SCENE,
          [this] {
            State = Gamestate::HOME;
            MusicToChannel1();
            OpenCurtainThen(nullptr);
          },
          Gamestate::HOME);
    });
  } else {
    State = Gamestate::PREGAME;
    LoadHome(
        GlobalSettings::MAIN_SCENE,
        [this] {
          State = Gamestate::PREGAME;
          StopLoadingScreen();
          MusicToChannel1();
        },
        Gamestate::PREGAME);
  }
}

void GameManager::LoadCurrentHome(bool hasCurtain) {
  UnMuteEffects();
  const std::string& scene = GlobalSettings::COUNTRY_HOME_SCENE;
  if (hasCurtain) {
    CloseCurtainThen([this, scene] {
      LoadHome(
          scene,
          [this] {
            State = Gamestate::HOME;
            OpenCurtainThen(nullptr);
            MusicToChannel1();
          },
          Gamestate::HOME);
    });
  } else {
    LoadHome(
        scene,
        [this] {
          MusicToChannel1();
          State = Gamestate::PREGAME;
          StopLoadingScreen();
        },
        Gamestate::PREGAME);
  }
}

void GameManager::LoadRunner() {
  if (!engine::SceneManager::Exists(GlobalSettings::RUNNER_SCENE)) {
    Log::Error("[GameManager] The runner scene '" + GlobalSettings::RUNNER_SCENE +
               "' is not in this version of the game");
    return;
  }
  currentModeGame = ModeGame::Runner;
  CloseCurtainThen([this] {
    SafeLoad(GlobalSettings::RUNNER_SCENE, [this] {
      State = Gamestate::PLAYING;
      OpenCurtainThen(nullptr);
    });
  });
}

void GameManager::LoadWorld(int fromIndexCountry) {
  _countryToReturn = fromIndexCountry;
  CloseCurtainThen([this] {
    SafeLoad("WorldMap", [this] {
      State = Gamestate::MAP;
      OpenCurtainThen(nullptr);
    });
  });
}

bool GameManager::HasLevelScene(int level) const {
  const std::string scene = DataManager::Instance().GetLevelSceneName(_currentSection, level);
  return !scene.empty() && engine::SceneManager::Exists(scene);
}

void GameManager::LoadLevel(int level, Action callback) {
  if (!HasLevelScene(level)) {
    Log::Warning("[GameManager] Level " + std::to_string(level + 1) + " of section " +
                 std::to_string(_currentSection) + " ('" +
                 DataManager::Instance().GetLevelSceneName(_currentSection, level) +
                 "') is not in this version of the game");
    if (auto* ui = UIManager::Instance()) {
      ui->ShowModalAlert(
          _10_Modules::Translate::LocaleText::get(
              "thank_for_playing", "Thanks for playing Zoble Gixo, more content will be added soon",
              false),
          nullptr, nullptr, "confirm");
    }
    return;
  }
  _currentLevel = level;
  currentModeGame = ModeGame::Story;
  const std::string scene = DataManager::Instance().GetLevelSceneName(_currentSection, level);
  CloseCurtainThen([this, scene, callback = std::move(callback)] {
    SafeLoad(scene, [this, callback] {
      State = Gamestate::PLAYING;
      OpenCurtainThen(callback);
    });
  });
}

void GameManager::ResetLoadLevel(Action callback) {
  // The level being replayed is the scene on show (a story level, or the tutorial played
  // through the same level controller), loaded afresh even though it is the current scene.
  const std::string scene = _currentSceneName;
  CloseCurtainThen([this, scene, callback = std::move(callback)] {
    _loadingComplete.emplace_back([this, callback] {
      State = Gamestate::PLAYING;
      OpenCurtainThen(callback);
    });
    LoadLevel(scene);
  });
}

void GameManager::MoveToCountry(int index) {
  // The facade may answer on a worker thread: the follow-up reaches us only through the queue.
  auto onReady = OnProgressComplete([this] { LoadCurrentHome(true); });
  DataManager::Instance().MoveToCountry(
      index, [onReady] { DataManager::Instance().InitModelsData(onReady); });
}

void GameManager::LoadPostTutorial() {
  MusicToChannel1();
  UnMuteEffects();
  CloseCurtainThen([this] {
    MusicToChannel1();
    State = Gamestate::PREGAME;
    LoadHome(
        GlobalSettings::COUNTRY_HOME_SCENE,
        [this] {
          State = Gamestate::PREGAME;
          OpenCurtainThen(nullptr);
        },
        Gamestate::PREGAME);
  });
}

void GameManager::QuitLevel(ModeGame mode, bool hasCurtain) {
  switch (mode) {
    case ModeGame::Story:
      LoadCurrentHome(hasCurtain);
      break;
    case ModeGame::Runner:
      LoadMainScene(hasCurtain);
      break;
    case ModeGame::Challenge:
    case ModeGame::Tutorial:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// Level events

template <class Handler>
bool GameManager::LiveHandler(LevelHandler<Handler>& slot) {
  if (!slot.handler) return false;
  if (slot.owned && !slot.owner) {
    slot = {};  // its controller has gone: forget it
    return false;
  }
  return true;
}

void GameManager::LevelEvent(EventLevel eventLevel) {
  if (!LiveHandler(_eventLevelCallback)) return;
  auto handler = _eventLevelCallback.handler;  // the handler may replace itself while it runs
  handler(eventLevel);
}

void GameManager::LevelEventID(EventLevel eventLevel, const std::string& idElement) {
  if (!LiveHandler(_eventLevelRememberCallback)) return;
  auto handler = _eventLevelRememberCallback.handler;
  handler(eventLevel, idElement);
}

void GameManager::SetLevelEvent(std::function<void(EventLevel)> handler,
                                engine::Ref<engine::Component> owner) {
  const bool owned = static_cast<bool>(owner);
  _eventLevelCallback = {std::move(handler), std::move(owner), owned};
}

void GameManager::SetLevelEventRemember(std::function<void(EventLevel, const std::string&)> handler,
                                        engine::Ref<engine::Component> owner) {
  const bool owned = static_cast<bool>(owner);
  _eventLevelRememberCallback = {std::move(handler), std::move(owner), owned};
}

// ---------------------------------------------------------------------------------------------
// Settings and accessors

void GameManager::QualityHighLow() {
  isHighQuality = !isHighQuality;
  PlayerPrefs::SetInt(PrefKeys::HIGH_QUALITY, isHighQuality ? 1 : 0);
  QualitySettings::SetQualityLevel(
      isHighQuality ? GlobalSettings::HIGHQUALITY_INDEX : GlobalSettings::LOWQUALITY_INDEX, true);
  Application::SetTargetFrameRate(kTargetFrameRate);
  QualitySettings::SetVSyncCount(0);
  _eventChangeQuality.HandleEvent(true);
}

Model::entities::Level GameManager::GetLevelDescriptor() const {
  return DataManager::Instance().GetLevelDescription(_currentSection, _currentLevel);
}

GameManager::LevelData GameManager::GetDataLevel() {
  return DataManager::Instance().GetLevelData(_currentSection, _currentLevel);
}

void GameManager::UpdateScoreLevel(const std::vector<int>& stars, std::optional<int> score,
                                   std::optional<int> time) {
  DataManager::Instance().UpdateScoreLevel(_currentSection, _currentLevel, stars, score, time);
}

IPrizeController* GameManager::getPrizeController() const {
  return _prizeComponent ? _prizeController : nullptr;
}

void GameManager::changeControlMode() {
  if (callbackChangeModeControls) callbackChangeModeControls();
}

void GameManager::StartLoadingScreen() {
  if (_loadingScreen && !_loadingScreen->activeSelf()) _loadingScreen->SetActive(true);
}

void GameManager::StopLoadingScreen() {
  if (_loadingScreen) _loadingScreen->SetActive(false);
}

void GameManager::InitLoadingAnimation(engine::GameObject* loadingObject) {
  if (loadingObject != nullptr && !loadingObject->activeSelf()) loadingObject->SetActive(true);
}

void GameManager::EndLoadingAnimation(engine::GameObject* loadingObject) {
  if (loadingObject != nullptr && loadingObject->activeSelf()) loadingObject->SetActive(false);
}

void GameManager::applicationClose() {
  Application::Quit();
}

ZG_REGISTER_COMPONENT(GameManager);

}  // namespace zg::_02_Scripts::GameManager

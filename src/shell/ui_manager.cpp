#include "shell/ui_manager.h"

#include <utility>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/scene_loader.h"
#include "platform/services/store_service.h"
#include "shell/game_manager.h"
#include "shell/main_events.h"
#include "translate/locale_text.h"

namespace zg::_02_Scripts::GameManager {

using _10_Modules::Modals::ModalUIType;
using _10_Modules::Modals::Graphics::ModalUIEvent;
using _10_Modules::Translate::LocaleText;
using engine::Log;
using General::Gamestate;

namespace {

// The component of the interface type I on object, with a handle that keeps its lifetime.
template <class I>
I* FindScreen(engine::GameObject* object, engine::Ref<engine::Component>& keep) {
  keep.reset();
  if (object == nullptr) return nullptr;
  I* found = object->GetComponentInChildren<I>(true);
  if (found != nullptr) keep = dynamic_cast<engine::Component*>(found);
  return found;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation

void UIManager::Start() {
  // 1.
  engine::DontDestroyOnLoad(&gameObject());
  // 2. The market. Its purchase manager comes with the market's catalogue.
  if (engine::GameObject* market = CreateScreen(StorePrefab, true)) {
    _uiMarket = market;
    marketScreen_ = FindScreen<IMarketScreen>(market, marketComponent_);
    if (marketScreen_ != nullptr) {
      engine::Ref<UIManager> self(this);
      marketScreen_->CreatePurchaseManager([self](const std::string& status) {
        if (self) self->MarketStatus(status);
      });
    }
    Hide(market);
  }
  // 3. The dialogs (their managers make their objects survive).
  if (engine::GameObject* dialog = CreateScreen(ModalManager, false)) {
    _modalManager = dialog;
    _modalController = dialog->GetComponent<ModalUIManagerT>();
    Hide(dialog);
  }
  if (engine::GameObject* alert = CreateScreen(ModalManagerAlert, false)) {
    _modalManagerAlert = alert;
    _modalControllerAlert = alert->GetComponent<ModalUIManagerT>();
    Hide(alert);
  }
  // 4. The curtain (its manager makes it survive).
  if (engine::GameObject* curtain = CreateScreen(curtainManager, false)) {
    _curtainManager = curtain;
    _curtainController = curtain->GetComponent<CurtainManager>();
    Hide(curtain);
  }
  // 5. The victory screen.
  if (engine::GameObject* victory = CreateScreen(summaryVictoryManager, true)) {
    _summaryVictoryManager = victory;
    _victoryController = FindScreen<IVictoryScreen>(victory, victoryComponent_);
    Hide(victory);
  }
  // 6. The runner's game-over screen.
  if (engine::GameObject* gameOver = CreateScreen(gameOverRunnerManager, true)) {
    _gameOverRunnerManager = gameOver;
    _gameOverRunnerController =
        FindScreen<IGameOverRunnerScreen>(gameOver, gameOverRunnerComponent_);
    Hide(gameOver);
  }
  // 7. A failed save reported before the alert existed.
  screensMade_ = true;
  if (saveFailurePending_) ShowPendingSaveFailure();
}

engine::GameObject* UIManager::CreateScreen(const engine::TemplateRef& prefab, bool survive) {
  if (prefab.name.empty()) return nullptr;
  engine::GameObject* created = engine::Instantiate(prefab);
  if (created == nullptr) {
    Log::Error("[UIManager] The screen template '" + prefab.name + "' could not be created");
    return nullptr;
  }
  if (survive) engine::DontDestroyOnLoad(created);
  return created;
}

void UIManager::Hide(engine::GameObject* object) {
  if (object != nullptr) object->SetActive(false);
}

// Deactivating the object ends its routines: a handshake waiting without a curtain completes
// when asked for again.
void UIManager::OnDisable() {
  withoutCurtain_ = {};
}

// The screens go with the manager.
void UIManager::OnDestroy() {
  Singleton::OnDestroy();
  for (auto* screen : {&_uiMarket, &_modalManager, &_modalManagerAlert, &_curtainManager,
                       &_summaryVictoryManager, &_gameOverRunnerManager}) {
    if (*screen) engine::Destroy(screen->get());
    screen->reset();
  }
}

// ---------------------------------------------------------------------------------------------
// The curtain

void UIManager::CloseCurtain(Action callback) {
  curtainClosed_ = true;
  if (!_curtainManager || !_curtainController) {
    CompleteWithoutCurtain(std::move(callback));
    return;
  }
  _curtainManager->SetActive(true);
  _curtainController->FadeIn(std::move(callback));
}

void UIManager::OpenCurtain(Action callback) {
  curtainClosed_ = false;
  if (!_curtainManager || !_curtainController) {
    CompleteWithoutCurtain(std::move(callback));
    return;
  }
  if (!_curtainManager->activeSelf()) {
    // Not shown, so nothing to fade: the screen is already uncovered.
    if (callback) callback();
    return;
  }
  engine::Ref<engine::GameObject> curtain = _curtainManager;
  _curtainController->FadeOut([curtain, callback = std::move(callback)] {
    if (curtain) curtain->SetActive(false);
    if (callback) callback();
  });
}

void UIManager::CompleteWithoutCurtain(Action callback) {
  // Like the curtain's animation, only the last stored action runs.
  pendingWithoutCurtain_ = std::move(callback);
  if (withoutCurtain_) return;  // the waiting routine picks the new action up
  withoutCurtain_ = StartCoroutine(NextFrameThen());
  if (!withoutCurtain_) {
    // The object is inactive, so no routine can run: finish now rather than leave the scene
    // flow waiting forever.
    if (auto pending = std::exchange(pendingWithoutCurtain_, nullptr)) pending();
  }
}

engine::Routine UIManager::NextFrameThen() {
  co_await engine::NextFrame{};
  withoutCurtain_ = {};
  if (auto pending = std::exchange(pendingWithoutCurtain_, nullptr)) pending();
}

// ---------------------------------------------------------------------------------------------
// Dialogs

void UIManager::ShowModalConfirm(const std::string& description, Action confirmAction,
                                 Action cancelAction, const std::string& keyAccept,
                                 const std::string& keyCancel) {
  const ModalUIManagerT::Data data{
      {"content", description},
      {"acceptLabel", LocaleText::get(keyAccept, "CONFIRM", true)},
      {"cancelLabel", LocaleText::get(keyCancel, "CANCEL", true)},
  };
  ShowModal(_modalManager, _modalController, ModalUIType::confirm, data, std::move(confirmAction),
            std::move(cancelAction), confirmShowings_);
}

void UIManager::ShowModalAlert(const std::string& description, Action confirmAction,
                               Action cancelAction, const std::string& keyAccept) {
  const ModalUIManagerT::Data data{
      {"content", description},
      {"acceptLabel", LocaleText::get(keyAccept, "CONFIRM", true)},
  };
  ShowModal(_modalManagerAlert, _modalControllerAlert, ModalUIType::dialog, data,
            std::move(confirmAction), std::move(cancelAction), alertShowings_);
}

bool UIManager::BackOverDialog() {
  if (_modalManager && _modalManager->activeInHierarchy()) {
    if (_modalController && _modalController->controller) {
      _modalController->controller->AnswerCancel();
    }
    return true;
  }
  return _modalManagerAlert && _modalManagerAlert->activeInHierarchy();
}

void UIManager::ShowSaveFailedAlert() {
  if (saveFailureShown_) return;
  saveFailurePending_ = true;
  ShowPendingSaveFailure();
}

void UIManager::Update() {
  if (saveFailurePending_) ShowPendingSaveFailure();
}

void UIManager::ShowPendingSaveFailure() {
  if (!screensMade_) return;
  // Another alert keeps its answer: ours follows once it is closed.
  if (_modalManagerAlert && _modalManagerAlert->activeSelf()) return;
  // A level in play is not stopped by a dialog; the player reads it when back in a menu.
  if (auto* game = GameManager::Instance();
      game != nullptr && game->GetState() == Gamestate::PLAYING) {
    return;
  }
  saveFailurePending_ = false;
  saveFailureShown_ = true;
  Log::Warning("[UIManager] Telling the player that the game could not save");
  ShowModalAlert(LocaleText::get("saveFailed",
                                 "Your progress could not be saved (is the device full?). The "
                                 "game will keep trying.",
                                 false),
                 nullptr, nullptr, "OK");
}

void UIManager::ShowModal(engine::Ref<engine::GameObject>& dialog,
                          engine::Ref<ModalUIManagerT>& manager, ModalUIType type,
                          const ModalUIManagerT::Data& data, Action confirmAction,
                          Action cancelAction, int& showings) {
  if (!dialog || !manager) {
    Log::Error(std::string("[UIManager] No ") +
               (type == ModalUIType::confirm ? "confirm dialog" : "alert") +
               " to show: its template is not set or has no ModalUIManager");
    return;
  }
  dialog->SetActive(true);
  const int showing = ++showings;
  engine::Ref<UIManager> self(this);
  const int* counter = &showings;
  manager->Show(
      type, data,
      [shown = dialog, self, counter, showing, confirmAction = std::move(confirmAction),
       cancelAction = std::move(cancelAction)](ModalUIEvent event) {
        if (event == ModalUIEvent::cancel) {
          if (cancelAction) cancelAction();
        } else if (event == ModalUIEvent::confirm) {
          if (confirmAction) confirmAction();
        }
        // An action that showed this dialog again keeps it shown.
        if (shown && (!self || *counter == showing)) shown->SetActive(false);
      },
      true);
}

// ---------------------------------------------------------------------------------------------
// The market

void UIManager::ShowMarket() {
  if (!_uiMarket) return;
  if (!_uiMarket->activeSelf()) MainEvents().StoreOpened();
  _uiMarket->SetActive(true);
}

void UIManager::ShowMarket(const std::string& page) {
  ShowMarket();
  if (_uiMarket && marketComponent_ && marketScreen_ != nullptr) marketScreen_->GoTo(page);
}

void UIManager::HideMarket() {
  if (hideActionNotify) {
    auto action = hideActionNotify;  // the action may register another
    action();
  }
  if (_uiMarket) _uiMarket->SetActive(false);
}

bool UIManager::BackOverMarket() {
  if (engine::StoreService::DeclineShown()) return true;
  if (!_uiMarket || !_uiMarket->activeInHierarchy()) return false;
  if (marketComponent_ && marketScreen_ != nullptr) {
    marketScreen_->Back();
  } else {
    HideMarket();
  }
  return true;
}

void UIManager::MarketStatus(const std::string& status) {
  _marketState = status;
  if (_notifyMarketStatus) _notifyMarketStatus(status);
}

// ---------------------------------------------------------------------------------------------
// The victory and runner game-over screens

void UIManager::ShowVictory(int stars, bool lettersMissionDone,
                            const std::vector<std::string>& letters, bool isBoneMissionCompleted,
                            int bonesCollected, int bonesRequirement, bool istimeMissionCompleted,
                            int airBalloonCollected, int airBalloonRequirement,
                            Action resetCallback, Action finishCallback,
                            Action DuplicateBonesCallback) {
  if (!_summaryVictoryManager) {
    Log::Error("[UIManager] No victory screen to show: its template is not set");
    return;
  }
  engine::Ref<engine::GameObject> screen = _summaryVictoryManager;
  IVictoryScreen* victory = victoryComponent_ ? _victoryController : nullptr;
  if (victory != nullptr) {
    victory->Init(
        stars, lettersMissionDone, letters, isBoneMissionCompleted, bonesCollected,
        bonesRequirement, istimeMissionCompleted, airBalloonCollected, airBalloonRequirement,
        [screen, resetCallback = std::move(resetCallback)] {
          if (resetCallback) resetCallback();
          if (screen) screen->SetActive(false);
        },
        [screen, finishCallback = std::move(finishCallback)] {
          if (finishCallback) finishCallback();
          if (screen) screen->SetActive(false);
        },
        std::move(DuplicateBonesCallback));
  } else {
    Log::Warning("[UIManager] The victory screen has no victory controller: it shows no results");
  }
  screen->SetActive(true);
  if (victory != nullptr && victoryComponent_) victory->Show();
}

void UIManager::VictoryDuplicateBones(int value, int required) {
  if (victoryComponent_ && _victoryController != nullptr) {
    _victoryController->DuplicateBones(value, required);
  }
}

void UIManager::HideVictory() {
  if (_summaryVictoryManager) _summaryVictoryManager->SetActive(false);
}

void UIManager::ShowGameOverRunner(Action continueRunner, int points, int bones, int magnets,
                                   Action finish, Action playAgain, Action close) {
  if (!_gameOverRunnerManager) {
    Log::Error("[UIManager] No runner game-over screen to show: its template is not set");
    return;
  }
  engine::Ref<engine::GameObject> screen = _gameOverRunnerManager;
  screen->SetActive(true);
  if (!gameOverRunnerComponent_ || _gameOverRunnerController == nullptr) {
    Log::Warning(
        "[UIManager] The runner game-over screen has no game-over controller: it offers no "
        "choices");
    return;
  }
  auto hideThen = [screen](Action action) {
    return [screen, action = std::move(action)] {
      if (screen) screen->SetActive(false);
      if (action) action();
    };
  };
  _gameOverRunnerController->ShowContinue(
      hideThen(std::move(continueRunner)), points, bones, magnets, std::move(finish),
      hideThen(std::move(playAgain)), hideThen(std::move(close)));
}

// ---------------------------------------------------------------------------------------------
// Rewarded videos

void UIManager::ShowAd(const std::string& placementId, Action finished, Action skiped,
                       Action fail) {
  if (!adManager) return;
  adManager->ShowAd(placementId, std::move(finished), std::move(skiped), std::move(fail));
}

ZG_REGISTER_COMPONENT(UIManager);

}  // namespace zg::_02_Scripts::GameManager

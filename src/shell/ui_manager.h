// The long-lived owner of the screens shared by every scene: the curtain drawn over scene
// changes, the confirm dialog (two buttons) and the alert (one button), the market overlay,
// the level's victory screen and the runner's game-over screen. It creates each screen once
// from its template at its first frame, keeps them across scene loads, hides them, and shows or
// hides them on request; every animated transition reports its end through a callback.
//
//   auto* ui = UIManager::Instance();
//   ui->CloseCurtain([] { /* the screen is covered: change the scene */ });
//   ui->ShowModalConfirm(LocaleText::get("confirmClose", "Close?", true),
//                        [] { /* confirmed */ }, [] { /* cancelled */ }, "confirm", "cancel");
//
// The victory screen, the runner's game-over screen and the market's screen are found on their
// objects through the interfaces below, which those screens' components implement.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "common/singleton.h"
#include "platform/core/assets.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "shell/curtain_manager.h"
#include "shell/modal_ui_manager.h"

namespace zg {

// What the user-interface manager asks of the level's victory screen (its VictoryController).
class IVictoryScreen {
 public:
  using Action = std::function<void()>;
  virtual ~IVictoryScreen() = default;
  virtual void Init(int stars, bool lettersMissionDone, const std::vector<std::string>& letters,
                    bool isBoneMissionCompleted, int bonesCollected, int bonesRequirement,
                    bool airBalloonMissionCompleted, int airBalloonCollected,
                    int airBalloonRequired, Action resetCallback, Action finishCallback,
                    Action duplicateBonesCallback) = 0;
  // Starts the show animation (the stars).
  virtual void Show() = 0;
  virtual void DuplicateBones(int value, int required) = 0;
};

// What it asks of the runner's game-over screen (its GameOverRunnerController).
class IGameOverRunnerScreen {
 public:
  using Action = std::function<void()>;
  virtual ~IGameOverRunnerScreen() = default;
  virtual void ShowContinue(Action callback, int points, int bonesCollected, int magnets,
                            Action finish, Action playAgain, Action close) = 0;
};

// The market's tabs, in the order of the row.
enum class MarketPage { Sales, Bones, Coins, Free, PowerUps };

// The tab's page name as the market's tabs use it: "Sales", "Bones", "Coins", "Free",
// "PowerUps".
inline const char* MarketPageName(MarketPage page) {
  switch (page) {
    case MarketPage::Sales:
      return "Sales";
    case MarketPage::Bones:
      return "Bones";
    case MarketPage::Coins:
      return "Coins";
    case MarketPage::Free:
      return "Free";
    case MarketPage::PowerUps:
      return "PowerUps";
  }
  return "Sales";
}

// What it asks of the market's screen (its StoreActions).
class IMarketScreen {
 public:
  virtual ~IMarketScreen() = default;
  // Builds the market's catalogue (its purchase manager), which reports its state ("init",
  // then "complete") to status.
  virtual void CreatePurchaseManager(std::function<void(std::string)> status) = 0;
  // Glides to the page ("Sales", "Bones", "Coins", "Free", "PowerUps").
  virtual void GoTo(const std::string& page) = 0;
  // The back key while the market is shown: closes its detail panel when open, else the
  // market.
  virtual void Back() = 0;
};

}  // namespace zg

namespace zg::_02_Scripts::GameManager {

class UIManager : public lib::Singleton<UIManager> {
 public:
  using Action = std::function<void()>;

  // Set in the template: the screens' templates. A missing one leaves its screen absent.
  engine::TemplateRef StorePrefab;
  engine::TemplateRef StoreDetailPrefab;  // not used
  engine::TemplateRef ModalManager;
  engine::TemplateRef ModalManagerAlert;
  engine::TemplateRef curtainManager;
  engine::TemplateRef summaryVictoryManager;
  engine::TemplateRef gameOverRunnerManager;
  // Set in the template (an object of it): the rewarded videos.
  engine::Ref<_10_Modules::Ads::AdManager> adManager;

  // Shows the curtain and runs callback once the screen is covered.
  void CloseCurtain(Action callback);
  // Fades the curtain out, hides it, then runs callback. On a curtain that is not shown the
  // screen is already uncovered: callback runs at once.
  void OpenCurtain(Action callback);
  // Whether the curtain was last asked to close (it covers the screen or is fading in).
  bool IsCurtainClosed() const { return curtainClosed_; }

  // A confirm dialog: description, and the two buttons labelled with the upper-cased table
  // texts of keyAccept and keyCancel ("CONFIRM" and "CANCEL" when the tables lack them). The
  // answer runs confirmAction or cancelAction after the dialog has faded out; then the dialog
  // is hidden (unless the action opened it again).
  void ShowModalConfirm(const std::string& description, Action confirmAction, Action cancelAction,
                        const std::string& keyAccept, const std::string& keyCancel);
  // The alert: one button, labelled with the table text of keyAccept ("CONFIRM" without it).
  void ShowModalAlert(const std::string& description, Action confirmAction, Action cancelAction,
                      const std::string& keyAccept);
  // The back key over the dialogs: a confirm dialog waiting for its answer is answered cancel;
  // an alert is left to its one button. True while either dialog is shown (or fading), so the
  // back key does nothing else then.
  bool BackOverDialog();

  // Tells the player that the game could not save (the writer reported a failed write): the
  // alert with the table text "saveFailed" in their language, once per run of the game. It waits
  // while it cannot be shown at once: before the screens exist (the manager's first frame), while
  // the alert shows another text (that one keeps its answer) and while a level is played (the
  // game state is PLAYING); it is shown at the first frame after that.
  void ShowSaveFailedAlert();
  bool SaveFailureShown() const { return saveFailureShown_; }

  // The market overlay. ShowMarket(page) also glides the market to that page.
  void ShowMarket();
  void ShowMarket(const std::string& page);
  void ShowMarket(MarketPage page) { ShowMarket(std::string(MarketPageName(page))); }
  // Runs the registered hide action, then hides the market.
  void HideMarket();
  void SetHideMarket(Action action) { hideActionNotify = std::move(action); }
  void SetNotifyMarketStatus(std::function<void(std::string)> callback) {
    _notifyMarketStatus = std::move(callback);
  }
  // The back key over the market: a test purchase on screen is declined, else the market's
  // detail panel or the market closes. True while the market is shown, so the back key does
  // nothing else then.
  bool BackOverMarket();
  // The purchase manager's state ("init", then "complete"), passed on to the listener.
  void MarketStatus(const std::string& status);
  const std::string& marketState() const { return _marketState; }

  // The level's victory screen: initialised with the play's results and the three actions
  // (the reset and finish actions hide the screen after they ran), shown, and its show
  // animation started.
  void ShowVictory(int stars, bool lettersMissionDone, const std::vector<std::string>& letters,
                   bool isBoneMissionCompleted, int bonesCollected, int bonesRequirement,
                   bool istimeMissionCompleted, int airBalloonCollected, int airBalloonRequirement,
                   Action resetCallback, Action finishCallback, Action DuplicateBonesCallback);
  void VictoryDuplicateBones(int value, int required);
  void HideVictory();

  // The runner's game-over screen: continue, play again and close hide it before their
  // action; finish leaves it shown (it turns into the run's summary).
  void ShowGameOverRunner(Action continueRunner, int points, int bones, int magnets, Action finish,
                          Action playAgain, Action close);

  // A rewarded video through the ad manager; without one nothing happens and no action runs.
  void ShowAd(const std::string& placementId, Action finished, Action skiped, Action fail);

  // The screens' objects (null when absent), for the scenes' code and tests.
  engine::GameObject* curtain() const { return _curtainManager.get(); }
  engine::GameObject* confirmDialog() const { return _modalManager.get(); }
  engine::GameObject* alertDialog() const { return _modalManagerAlert.get(); }
  engine::GameObject* market() const { return _uiMarket.get(); }
  engine::GameObject* victoryScreen() const { return _summaryVictoryManager.get(); }
  engine::GameObject* gameOverRunnerScreen() const { return _gameOverRunnerManager.get(); }

  // Creates the screens (see the file comment).
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("StorePrefab", &UIManager::StorePrefab);
    f.Field("StoreDetailPrefab", &UIManager::StoreDetailPrefab);
    f.Field("ModalManager", &UIManager::ModalManager);
    f.Field("ModalManagerAlert", &UIManager::ModalManagerAlert);
    f.Field("curtainManager", &UIManager::curtainManager);
    f.Field("summaryVictoryManager", &UIManager::summaryVictoryManager);
    f.Field("gameOverRunnerManager", &UIManager::gameOverRunnerManager);
    f.Field("adManager", &UIManager::adManager);
    f.Method("HideMarket", &UIManager::HideMarket);
    f.Method("HideVictory", &UIManager::HideVictory);
  }

 private:
  using ModalUIManagerT = _10_Modules::Modals::ModalUIManager;

  // Creates a screen from its template (null when the template is not set or fails).
  engine::GameObject* CreateScreen(const engine::TemplateRef& prefab, bool survive);
  void ShowModal(engine::Ref<engine::GameObject>& dialog, engine::Ref<ModalUIManagerT>& manager,
                 _10_Modules::Modals::ModalUIType type, const ModalUIManagerT::Data& data,
                 Action confirmAction, Action cancelAction, int& showings);
  // Without a curtain the handshake still completes, on the next frame, as a short fade would,
  // so the scene flow goes on.
  void CompleteWithoutCurtain(Action callback);
  void ShowPendingSaveFailure();
  engine::Routine NextFrameThen();
  static void Hide(engine::GameObject* object);

  engine::Ref<engine::GameObject> _uiMarket;
  engine::Ref<engine::GameObject> _modalManager;
  engine::Ref<ModalUIManagerT> _modalController;
  engine::Ref<engine::GameObject> _modalManagerAlert;
  engine::Ref<ModalUIManagerT> _modalControllerAlert;
  engine::Ref<engine::GameObject> _curtainManager;
  engine::Ref<CurtainManager> _curtainController;
  engine::Ref<engine::GameObject> _summaryVictoryManager;
  IVictoryScreen* _victoryController = nullptr;
  engine::Ref<engine::Component> victoryComponent_;  // keeps _victoryController's lifetime
  engine::Ref<engine::GameObject> _gameOverRunnerManager;
  IGameOverRunnerScreen* _gameOverRunnerController = nullptr;
  engine::Ref<engine::Component> gameOverRunnerComponent_;
  IMarketScreen* marketScreen_ = nullptr;
  engine::Ref<engine::Component> marketComponent_;

  std::string _marketState = "disabled";
  std::function<void(std::string)> _notifyMarketStatus;
  Action hideActionNotify;

  bool curtainClosed_ = false;
  // Which showing of each dialog an answer belongs to: an action that opens its dialog again
  // keeps it shown.
  int confirmShowings_ = 0;
  int alertShowings_ = 0;
  bool screensMade_ = false;         // Start has created the screens
  bool saveFailurePending_ = false;  // a failed save waits to be told
  bool saveFailureShown_ = false;    // the player was told in this run
  Action pendingWithoutCurtain_;
  engine::Coroutine withoutCurtain_;
};

}  // namespace zg::_02_Scripts::GameManager

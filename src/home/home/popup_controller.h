// The home's pop-ups. PopupManager shows the level-confirm pop-up (PopupController, with its
// texts in ConfirmPopupObjects). The pop-up's animation runs on four bool parameters: "fadeIn"
// shows it, "exit" closes it, "accept" accepts it and "usePaw" shows the energy being used; its
// animation events report the moments ("preClose", "close", "accept", "usePaw") to the callback
// given with FadeIn.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_widgets.h"

namespace zg {

class PopupController : public engine::Component {
 public:
  using Callback = std::function<void(std::string)>;

  engine::Ref<engine::Animator> _animationStates;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _acceptButton;

  void Start() override;

  // Shows the pop-up; the callback hears its moments.
  void FadeIn(Callback callback);
  // Shows the energy being used.
  void ChangeLastStep();
  void CloseAction();
  void AcceptAction();

  // Animation events.
  void OnClosed() { Report("close"); }
  void OnAccepted() { Report("accept"); }
  void OnPreClose() { Report("preClose"); }
  void OnUsePaw() { Report("usePaw"); }

  template <class F>
  static void Reflect(F& f) {
    f.Field("_animationStates", &PopupController::_animationStates);
    f.Field("_closeButton", &PopupController::_closeButton);
    f.Field("_acceptButton", &PopupController::_acceptButton);
    f.Method("CloseAction", &PopupController::CloseAction);
    f.Method("AcceptAction", &PopupController::AcceptAction);
    f.Method("OnClosed", &PopupController::OnClosed);
    f.Method("OnAccepted", &PopupController::OnAccepted);
    f.Method("OnPreClose", &PopupController::OnPreClose);
    f.Method("OnUsePaw", &PopupController::OnUsePaw);
  }

 private:
  void SetFlags(bool exit, bool accept, bool fadeIn, bool usePaw);
  void Report(const std::string& moment);

  Callback _callback;
  bool listening_ = false;
};

// The texts of the level-confirm pop-up.
class ConfirmPopupObjects : public engine::Component {
 public:
  engine::Ref<engine::Text> _title;
  int _cost = 1;
  engine::Ref<engine::Text> _playLabel;
  engine::Ref<engine::Text> _requirements;

  // data: "title" and "playLabel" texts (either may be absent). callback is kept for the
  // pop-up's owner; nothing in the pop-up runs it.
  void init(const std::map<std::string, std::string>& data, std::function<void()> callback);

  template <class F>
  static void Reflect(F& f) {
    f.Field("_title", &ConfirmPopupObjects::_title);
    f.Field("_cost", &ConfirmPopupObjects::_cost);
    f.Field("_playLabel", &ConfirmPopupObjects::_playLabel);
    f.Field("_requirements", &ConfirmPopupObjects::_requirements);
  }

 private:
  std::function<void()> callback_;
};

class PopupManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _confirmPlayLevel;
  engine::Ref<engine::GameObject> _notEnough;  // not used
  engine::Ref<engine::GameObject> _standard;   // not used

  // Switches the confirm pop-up off.
  void Start() override;
  // Shows the confirm pop-up for the level (levelNumber counted from 0). requirements is not
  // shown.
  void ShowConfirm(int levelNumber, const std::vector<std::string>& requirements,
                   PopupController::Callback callback);
  void lastStep();
  // Does nothing.
  void ShowStandard() {}

  template <class F>
  static void Reflect(F& f) {
    f.Field("_confirmPlayLevel", &PopupManager::_confirmPlayLevel);
    f.Field("_notEnough", &PopupManager::_notEnough);
    f.Field("_standard", &PopupManager::_standard);
    f.Method("lastStep", &PopupManager::lastStep);
  }
};

}  // namespace zg

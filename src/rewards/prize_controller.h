// The prize pop-up, kept by the game manager (its prize object, a child of the game manager, so
// it lives as long as the game): GiveAPrize shows the prize's picture and text with a fade-in,
// grants it (gems through the score manager's AddCoins, energy through AddGixo, invincibility
// power-ups through AddInvincibility) and reports "gave" to the callback once the grant is done;
// its button fades it out and reports "fadeout". The panel is switched on for the showing and
// off at the end of the fade-out (PrizeNotify on the panel passes the animation's event on), so
// a hidden pop-up never catches a tap.
//
// prizeList is the table of prizes by id, set in the start scene; a label is a text key whose
// text may hold {0} for the value ("prizeGems": "{0} gems").
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_widgets.h"
#include "rewards/prize_access_storage.h"
#include "shell/i_prize_controller.h"

namespace zg::_10_Modules::Prizes {

struct Prize {
  int index = 0;
  std::string icon;   // sprite name
  std::string label;  // text key
  PrizeType type = PrizeType::COINS;
  int value = 0;

  template <class F>
  static void Reflect(F& f) {
    f.Field("index", &Prize::index);
    f.Field("icon", &Prize::icon);
    f.Field("label", &Prize::label);
    f.Field("type", &Prize::type);
    f.Field("value", &Prize::value);
  }
};

class PrizeController : public engine::Component, public IPrizeController {
 public:
  using Callback = std::function<void(std::string)>;

  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Image> _iconPrize;
  engine::Ref<engine::Text> _label;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::GameObject> _panel;
  std::vector<Prize> prizeList;

  void Start() override;

  void GiveAPrize(int id, std::function<void(std::string)> callback) override;
  std::string PrizeText(int id) const override;
  std::string PrizeIcon(int id) const override;
  void FadeOut();
  // The end of the fade-out: the panel goes off.
  void FadeOutComplete();
  bool isShown() const { return shown_; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("_animator", &PrizeController::_animator);
    f.Field("_iconPrize", &PrizeController::_iconPrize);
    f.Field("_label", &PrizeController::_label);
    f.Field("_button", &PrizeController::_button);
    f.Field("_panel", &PrizeController::_panel);
    f.Field("prizeList", &PrizeController::prizeList);
    f.Method("FadeOut", &PrizeController::FadeOut);
  }

 private:
  const Prize* Find(int id) const;
  void Wire();

  Callback _callback;
  bool wired_ = false;
  bool shown_ = false;
};

class PrizeNotify : public engine::Component {
 public:
  engine::Ref<PrizeController> manager;
  void FadeOutComplete() {
    if (manager) manager->FadeOutComplete();
  }
  void FadeInComplete() {}

  template <class F>
  static void Reflect(F& f) {
    f.Field("manager", &PrizeNotify::manager);
    f.Method("FadeOutComplete", &PrizeNotify::FadeOutComplete);
    f.Method("FadeInComplete", &PrizeNotify::FadeInComplete);
  }
};

}  // namespace zg::_10_Modules::Prizes
